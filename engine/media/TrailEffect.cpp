/*
 * Keeps recent positions in a fixed ring; each update drops expired points before it may add one.
 */
#include "engine/media/TrailEffect.h"

#include "engine/scene/SceneClock.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

// One slot at least, as indices are taken modulo the ring's size.
TrailEffect::TrailEffect(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

void TrailEffect::Clear() {
    oldest_ = 0;
    count_ = 0;
}

void TrailEffect::SetCapacity(std::size_t capacity) {
    ring_.assign(std::max<std::size_t>(capacity, 1), TrailPoint{});
    Clear();
}

const TrailPoint& TrailEffect::Point(std::size_t index) const {
    // Out of range reads the newest point rather than memory past the ring.
    const std::size_t at = count_ == 0 ? 0 : std::min(index, count_ - 1);
    return ring_[(oldest_ + at) % ring_.size()];
}

void TrailEffect::Update() {
    const double now = Clock().time;
    const double lifetime = static_cast<double>(pointLifetime_);
    // Points are added in time order, so the first live one ends the loop.
    while (count_ > 0 && now + timeTolerance >= ring_[oldest_].time + lifetime) {
        oldest_ = (oldest_ + 1) % ring_.size();
        --count_;
    }
    // Expiry comes first, so points still run out after emitting stops.
    if (!emitting_) {
        return;
    }
    const TrailPoint point{GetTransform().Position(), now};
    if (count_ == ring_.size()) {
        // With 4 slots, all full, and oldest_ 3, slot 3 is overwritten and oldest_ becomes 0.
        ring_[oldest_] = point;
        oldest_ = (oldest_ + 1) % ring_.size();
    } else {
        ring_[(oldest_ + count_) % ring_.size()] = point;
        ++count_;
    }
}

} // namespace engine
