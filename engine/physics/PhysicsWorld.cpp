#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    const auto first = reinterpret_cast<std::uintptr_t>(&a);
    const auto second = reinterpret_cast<std::uintptr_t>(&b);
    return first < second ? PairKey{first, second} : PairKey{second, first};
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* collider : colliders_) {
        collider->world_ = nullptr;
    }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log::Warning("Ray cast with no usable direction ({0}, {1}, {2}).", direction.x, direction.y,
                     direction.z);
        return false;
    }
    const glm::vec3 unit = direction / length;
    Collider* nearest = nullptr;
    RayContact best;
    for (Collider* collider : colliders_) {
        RayContact contact;
        if (!collider->TakesPart() || !collider->IntersectRay(origin, unit, contact) ||
            contact.distance > maxDistance) {
            continue;
        }
        if (nearest == nullptr || contact.distance < best.distance) {
            nearest = collider;
            best = contact;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    hit = {nearest, best.point, best.normal, best.distance};
    return true;
}

void PhysicsWorld::OnFrameStage(FrameStage stage) {
    if (stage == FrameStage::Triggers) {
        CheckTriggers();
    }
}

void PhysicsWorld::OnObjectDestroyed(SceneObject& object) {
    for (Collider* collider : colliders_) {
        if (&collider->Object() == &object) {
            collider->world_ = nullptr;
            Forget(*collider);
        }
    }
    std::erase_if(colliders_, [](const Collider* collider) { return collider->world_ == nullptr; });
}

void PhysicsWorld::Register(Collider& collider) {
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    // Called while the volume is being freed: only its address is used.
    std::erase(colliders_, &collider);
    Forget(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::Forget(const Collider& collider) {
    const auto address = reinterpret_cast<std::uintptr_t>(&collider);
    std::erase_if(touching_,
                  [address](const PairKey& pair) { return pair.first == address || pair.second == address; });
}

void PhysicsWorld::Check(Collider& trigger, Collider& other) {
    if (&trigger.Object() == &other.Object() || !Overlaps(trigger, other)) {
        return; // an object does not trigger itself
    }
    const PairKey pair = Key(trigger, other);
    current_.push_back(pair);
    if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
        entered_.push_back({&trigger, &other});
    }
}

void PhysicsWorld::CheckTriggers() {
    triggers_.clear();
    others_.clear();
    for (Collider* collider : colliders_) {
        if (collider->TakesPart()) {
            (collider->IsTrigger() ? triggers_ : others_).push_back(collider);
        }
    }
    current_.clear();
    entered_.clear();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        // Two trigger volumes make one pair, looked at once.
        for (std::size_t j = i + 1; j < triggers_.size(); ++j) {
            Check(*triggers_[i], *triggers_[j]);
        }
        for (Collider* other : others_) {
            Check(*triggers_[i], *other);
        }
    }
    std::sort(current_.begin(), current_.end());
    std::swap(touching_, current_);

    // Handlers may switch volumes off or make new ones; what was found above is delivered
    // as found, and new volumes are looked at from the next check on.
    for (const Contact& contact : entered_) {
        contact.trigger->Object().SendTriggerEnter(*contact.other);
        contact.other->Object().SendTriggerEnter(*contact.trigger);
    }
}

} // namespace engine
