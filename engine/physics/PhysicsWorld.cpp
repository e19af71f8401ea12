/*
 * Answers ray casts by scanning the volumes, and at the trigger stage finds new overlaps with
 * trigger volumes. Volumes sit in entries_ in creation order; a leaving one only empties its slot
 * until the next check. That check must compact, then list, then test, because the lists hold
 * indices into entries_. Plain volumes keep root-relative bounds in looked_, renewed by Refresh
 * when the root's hierarchy version differs. Overlapping pairs gather in current_ and end up
 * sorted in touching_, which the next check consults to tell a new touch from a lasting one.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

PhysicsWorld::PairKey PhysicsWorld::Key(const Collider& a, const Collider& b) {
    const auto first = reinterpret_cast<std::uintptr_t>(&a);
    const auto second = reinterpret_cast<std::uintptr_t>(&b);
    // The smaller address goes first, so a pair found from either side compares equal.
    return first < second ? PairKey{first, second} : PairKey{second, first};
}

PhysicsWorld::~PhysicsWorld() {
    // Volumes can outlive the world; with a null world_ their destructors and setters leave it
    // alone.
    for (const Entry& entry : entries_) {
        if (entry.collider != nullptr) {
            entry.collider->world_ = nullptr;
        }
    }
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> colliders;
    for (const Entry& entry : entries_) {
        if (entry.collider != nullptr) {
            colliders.push_back(entry.collider);
        }
    }
    return colliders;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) const {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length is turned away too.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log::Warning("Ray cast with no usable direction ({0}, {1}, {2}).", direction.x, direction.y,
                     direction.z);
        return false;
    }
    const glm::vec3 unit = direction / length;
    Collider* nearest = nullptr;
    RayContact best;
    for (const Entry& entry : entries_) {
        Collider* collider = entry.collider;
        RayContact contact;
        if (collider == nullptr || !collider->TakesPart() || !collider->IntersectRay(origin, unit, contact) ||
            contact.distance > maxDistance) {
            continue;
        }
        // Strictly less, so on a tie the earlier entry stays.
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
    for (const auto& component : object.Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider != nullptr && collider->world_ == this) {
            // This clears world_, so the volume's destructor does not unregister it a second time.
            Unregister(*collider);
        }
    }
}

void PhysicsWorld::Register(Collider& collider) {
    collider.index_ = entries_.size();
    entries_.push_back({&collider, collider.IsTrigger(), collider.Enabled()});
    listsStale_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    // Called while the volume's object is being freed: only its address and place are used.
    entries_[collider.index_].collider = nullptr;
    // The slot is emptied rather than erased, so the index_ of later volumes stays right until
    // Compact.
    ++gaps_;
    listsStale_ = true;
    // A new volume may be allocated at this same address, and an old pair left here would make its
    // first touch look like a lasting one.
    Forget(collider);
    collider.world_ = nullptr;
}

void PhysicsWorld::Changed(const Collider& collider) {
    Entry& entry = entries_[collider.index_];
    if (entry.looked != notLooked) {
        looked_[entry.looked].seen = 0;
    }
    // The switches decide which list holds the volume, so only a real change of one forces a new
    // listing; a new shape needs just the fresh look asked for above.
    if (entry.trigger != collider.IsTrigger() || entry.enabled != collider.Enabled()) {
        entry.trigger = collider.IsTrigger();
        entry.enabled = collider.Enabled();
        listsStale_ = true;
    }
}

// Moving entries makes the indices in triggerEntries_ and looked_ wrong. Unregister sets
// listsStale_ with each gap, so the ListLooked that follows in CheckTriggers puts them right.
void PhysicsWorld::Compact() {
    if (gaps_ == 0) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.collider == nullptr; });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].collider->index_ = i;
    }
    gaps_ = 0;
}

void PhysicsWorld::ListLooked() {
    // What was known of a volume listed before is kept; a newcomer is looked at afresh.
    std::swap(previous_, looked_);
    // The old list now sits in previous_, where each entry.looked still points.
    looked_.clear();
    triggerEntries_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        Looked looked;
        if (entry.looked != notLooked) {
            looked = previous_[entry.looked];
        }
        entry.looked = notLooked;
        // A disabled trigger is still listed here and dropped by TakesPart at each check; a
        // disabled plain volume goes into neither list.
        if (entry.trigger) {
            triggerEntries_.push_back(static_cast<std::uint32_t>(i));
        } else if (entry.enabled) {
            // Compact may have shifted the entry, so a kept record needs its index set again.
            looked.entry = static_cast<std::uint32_t>(i);
            entry.looked = static_cast<std::uint32_t>(looked_.size());
            looked_.push_back(looked);
        }
    }
    listsStale_ = false;
}

void PhysicsWorld::Forget(const Collider& collider) {
    const auto address = reinterpret_cast<std::uintptr_t>(&collider);
    // Erasing leaves the remaining pairs in order, as the binary search in Check requires.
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
            // Each box axis adds its share along the world axes: half extents of 1 turned 45
            // degrees about z reach 0.707 + 0.707 = 1.414 along x.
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
    // Lasting pairs are recorded as well as new ones, because current_ replaces touching_ after
    // the check; a pair left out would be reported again next time.
    current_.push_back(pair);
    if (!std::binary_search(touching_.begin(), touching_.end(), pair)) {
        entered_.push_back({trigger.collider, other.collider});
    }
}

void PhysicsWorld::Refresh(Looked& looked, Collider& collider) {
    const Transform* root = &collider.GetTransform();
    std::uint64_t version = 0;
    while (root->Parent() != nullptr) {
        // The loop ends before the root's own version is counted, so a root that only moves leaves
        // the carried bounds valid. Its rotation and scale are compared separately below.
        version = std::max(version, root->PlacementVersion());
        root = root->Parent();
    }
    looked.root = root->Object().Handle();
    // Stored before the early return, so a volume that takes no part is also skipped cheaply until
    // the version changes or Changed sets this to 0.
    looked.seen = root->HierarchyVersion();
    looked.takesPart = collider.TakesPart();
    if (!looked.takesPart) {
        return;
    }
    // The bounds found last still hold while nothing between the volume and its root moved and
    // the root turned and scaled no more than it moved.
    Collider::Carried& carried = collider.carried_;
    const glm::quat rootRotation = root->LocalRotation();
    const glm::vec3 rootScale = root->LocalScale();
    if (carried.root != root || carried.version != version || carried.rootRotation != rootRotation ||
        carried.rootScale != rootScale) {
        const Placed placed = Place(collider);
        // The root has no parent, so its local position is its world position.
        const glm::vec3 origin = root->LocalPosition();
        // Relative bounds go through one more subtraction each check than world bounds do: a
        // margin for the rounding of both, so that the exact test still decides every touch.
        const glm::vec3 margin =
            (glm::abs(placed.low) + glm::abs(placed.high) + glm::abs(origin)) * 1e-5f + glm::vec3(1e-5f);
        // Subtracting the root's position lets the bounds ride along with it: a low of 12 under a
        // root at 10 is kept as 2, less the margin. With the bounds and the root all near 100,
        // that margin is about 0.003.
        carried = {root,
                   version,
                   rootRotation,
                   rootScale,
                   placed.low - origin - margin,
                   placed.high - origin + margin};
    }
    looked.low = carried.low;
    looked.high = carried.high;
}

void PhysicsWorld::CheckTriggers() {
    Compact();
    if (listsStale_) {
        ListLooked();
    }
    triggers_.clear();
    for (const std::uint32_t index : triggerEntries_) {
        // Compact has already run, so no listed entry is null here.
        if (Collider* trigger = entries_[index].collider; trigger->TakesPart()) {
            triggers_.push_back(Place(*trigger));
        }
    }
    current_.clear();
    entered_.clear();
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
        const Placed& trigger = triggers_[i];
        // Two trigger volumes make one pair, looked at once.
        for (std::size_t j = i + 1; j < triggers_.size(); ++j) {
            Check(trigger, triggers_[j]);
        }
        // Volumes mostly share a few roots: the trigger's bounds are found relative to each root
        // once per run of volumes under it.
        ObjectHandle lastRoot;
        const SceneObject* root = nullptr;
        glm::vec3 low{0.0f};
        glm::vec3 high{0.0f};
        const auto lookAt = [&](ObjectHandle handle) {
            lastRoot = handle;
            root = handle.Get();
            if (root != nullptr) {
                // Shifting the trigger once into the root's frame replaces shifting each volume
                // under that root into the world.
                low = trigger.low - root->GetTransform().LocalPosition();
                high = trigger.high - root->GetTransform().LocalPosition();
            }
        };
        for (Looked& looked : looked_) {
            if (!(looked.root == lastRoot)) {
                lookAt(looked.root);
            }
            // Either the root is gone or not yet found, or something in its hierarchy changed.
            // Refresh may find a different root, so the trigger's bounds are taken relative to it
            // again before they are compared.
            if (root == nullptr || root->GetTransform().HierarchyVersion() != looked.seen) {
                Refresh(looked, *entries_[looked.entry].collider);
                lookAt(looked.root);
            }
            if (!looked.takesPart || high.x < looked.low.x || looked.high.x < low.x ||
                high.y < looked.low.y || looked.high.y < low.y || high.z < looked.low.z ||
                looked.high.z < low.z) {
                continue;
            }
            // The kept bounds are only a wide filter; the volume is placed now, from its current
            // transform, for the exact test.
            Check(trigger, Place(*entries_[looked.entry].collider));
        }
    }
    // The next check searches these pairs by bisection, so they must be sorted before the swap.
    // Swapping also keeps the memory of both buffers for reuse.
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
