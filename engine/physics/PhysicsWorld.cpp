#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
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

PhysicsWorld::Placed PhysicsWorld::Place(Collider& collider) {
    Placed placed;
    placed.collider = &collider;
    glm::vec3 center{0.0f};
    glm::vec3 reach{0.0f};
    if (collider.Shape() == ColliderShape::Sphere) {
        placed.sphere = static_cast<const SphereCollider&>(collider).InWorld();
        center = placed.sphere.center;
        reach = glm::vec3(placed.sphere.radius);
    } else {
        placed.box = static_cast<const BoxCollider&>(collider).InWorld();
        center = placed.box.center;
        for (int i = 0; i < 3; ++i) {
            reach += glm::abs(placed.box.axes[i]) * placed.box.halfExtents[i];
        }
    }
    // A hair wider than the shape, so that rounding never turns a touch into a miss.
    reach += glm::abs(reach) * 1e-5f + glm::vec3(1e-6f);
    placed.low = center - reach;
    placed.high = center + reach;
    return placed;
}

void PhysicsWorld::Check(const Placed& trigger, const Placed& other) {
    if (&trigger.collider->Object() == &other.collider->Object()) {
        return; // an object does not trigger itself
    }
    if (trigger.high.x < other.low.x || other.high.x < trigger.low.x || trigger.high.y < other.low.y ||
        other.high.y < trigger.low.y || trigger.high.z < other.low.z || other.high.z < trigger.low.z) {
        return; // their world bounds are apart
    }
    const bool triggerSphere = trigger.collider->Shape() == ColliderShape::Sphere;
    const bool otherSphere = other.collider->Shape() == ColliderShape::Sphere;
    const bool overlapping =
        triggerSphere
            ? (otherSphere ? Overlaps(trigger.sphere, other.sphere) : Overlaps(trigger.sphere, other.box))
            : (otherSphere ? Overlaps(other.sphere, trigger.box) : Overlaps(trigger.box, other.box));
    if (!overlapping) {
        return;
    }
    const PairKey pair = Key(*trigger.collider, *other.collider);
    current_.push_back(pair);
    if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
        entered_.push_back({trigger.collider, other.collider});
    }
}

void PhysicsWorld::CheckTriggers() {
    triggers_.clear();
    others_.clear();
    // Each volume is placed in the world once per check, not once per pair.
    for (Collider* collider : colliders_) {
        if (collider->TakesPart()) {
            (collider->IsTrigger() ? triggers_ : others_).push_back(Place(*collider));
        }
    }
    current_.clear();
    entered_.clear();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        // Two trigger volumes make one pair, looked at once.
        for (std::size_t j = i + 1; j < triggers_.size(); ++j) {
            Check(triggers_[i], triggers_[j]);
        }
        for (const Placed& other : others_) {
            Check(triggers_[i], other);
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
