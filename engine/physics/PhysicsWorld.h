// The physics world of a scene: keeps every sphere and box volume, answers ray casts and tells
// objects when a volume begins to overlap a trigger volume. It is a scene system:
// `auto& physics = scene.AddSystem<PhysicsWorld>()`, then volumes are added with
// `object.AddComponent<SphereCollider>(physics)`. A volume belongs to the world from the moment
// it is made; it leaves when its object is destroyed.
//
// Only volumes that take part count: enabled, on an object active in the hierarchy that is
// not being destroyed. Ray casts hit trigger volumes too.
//
// Trigger volumes are checked at the trigger stage of the frame, after behaviours, routines and
// tweens have moved everything. For each trigger volume and each other volume (trigger or not,
// on another object) that overlaps it now but did not at the previous check, the trigger's
// object hears OnTriggerEnter with the other volume and the other object hears it with the
// trigger volume. A pair that stays overlapping is not reported again; a pair that stops
// overlapping (it moved apart, or one side was switched off) is reported again when it
// overlaps anew. The events of one check are all found first, then delivered trigger by trigger,
// in the order the volumes were made.
//
// The work per check: each trigger volume is placed in the world and tested against the bounds
// every other volume has relative to the root of its hierarchy (its world bounds less the
// root's position). Those bounds are kept from check to check while the root's hierarchy
// version stays (see Transform): a hierarchy that is only carried along by its root, as a board
// riding a conveyor, costs a test of kept bounds per volume. Only volumes whose bounds meet a
// trigger's are placed in the world for the exact shape test. Once warmed up it does not
// allocate.
#pragma once

#include "engine/physics/Shapes.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // the surface normal where the ray met the volume
    float distance = 0.0f;  // world units from the ray's origin
};

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    PhysicsWorld() = default;
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest volume the ray meets within maxDistance (world units) of its origin; the
    // direction need not be of unit length. A volume the ray starts inside is met at distance
    // 0. Equal distances go to the volume made first. False, with `hit` untouched, when nothing
    // is met; also false, with a warning, for a zero direction.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) const;
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit) const {
        return Raycast(origin, direction, unlimited, hit);
    }

    // Every volume of the world, in the order they were made.
    std::vector<Collider*> Colliders() const;

    void OnFrameStage(FrameStage stage) override;
    void OnObjectDestroyed(SceneObject& object) override;

private:
    friend class Collider;

    // Two volumes found overlapping; `trigger` is always a trigger volume.
    struct Contact {
        Collider* trigger;
        Collider* other;
    };
    // A volume as placed in the world for one check: its shape and the box of world axes around it.
    struct Placed {
        Collider* collider = nullptr;
        WorldSphere sphere;
        WorldBox box;
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };
    static Placed Place(Collider& collider);
    // Every volume the world holds, in the order they were made, and what it last knew of its
    // switches: those decide whether the volume is among the ones the checks look at.
    struct Entry {
        Collider* collider = nullptr; // null once the volume left, until the next Compact
        bool trigger = false;
        bool enabled = true;
        std::uint32_t looked = notLooked; // its place in looked_
    };
    static constexpr std::uint32_t notLooked = UINT32_MAX;
    // An enabled volume that is no trigger, as the checks keep it: its root, the root's
    // hierarchy version (`seen`, 0 for "look again"), whether it takes part and its bounds
    // relative to the root, as the last look found them.
    struct Looked {
        std::uint32_t entry = 0;
        bool takesPart = false;
        ObjectHandle root;
        std::uint64_t seen = 0;
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
    };
    // Looks at the volume afresh: whether it takes part, its root and its bounds relative to it.
    static void Refresh(Looked& looked, Collider& collider);
    // Lists the volumes the checks look at, when a volume came, left or was switched.
    void ListLooked();
    // A pair by address, the same whichever side is named first.
    using PairKey = std::pair<std::uintptr_t, std::uintptr_t>;
    static PairKey Key(const Collider& a, const Collider& b);

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Changed(const Collider& collider);
    void CheckTriggers();
    void Check(const Placed& trigger, const Placed& other);
    void Forget(const Collider& collider);
    // Closes the gaps volumes that left have left in the list.
    void Compact();

    std::vector<Entry> entries_; // in the order the volumes were made
    std::size_t gaps_ = 0;
    // The enabled volumes that are no triggers, and the triggers, in the order they were made;
    // listed again when listsStale_.
    std::vector<Looked> looked_;
    std::vector<std::uint32_t> triggerEntries_;
    bool listsStale_ = true;
    std::vector<PairKey> touching_; // pairs overlapping at the last check, sorted
    // Reused by every check.
    std::vector<Looked> previous_;
    std::vector<Placed> triggers_;
    std::vector<PairKey> current_;
    std::vector<Contact> entered_;
};

} // namespace engine
