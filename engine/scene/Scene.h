// The scene: every scene object, the clock, the routines and the frame loop.
//
// One frame (Step), in this order, so that a run with a fixed step is fully deterministic:
//   1. input systems (queued pointer, touch and key events, interface clicks);
//   2. Start of behaviours that have not started;
//   3. Update of active and enabled behaviours, in creation order;
//   4. routines that are due;
//   5. tween systems;
//   6. trigger systems (enter events after everything moved);
//   7. late systems (delayed pool returns), then deferred destruction.
// A frontend draws after Step and only reads the scene.
//
// Paused, the scene keeps time standing: a frame runs only the input stage (so that the
// interface can be clicked and keys heard) and deferred destruction. The clock does not move,
// no behaviour starts or updates, no routine or tween runs, no trigger fires. Whether a frame is
// paused is decided as it begins: a pause asked for during a frame lets that frame finish, and
// a resume asked for during a paused frame counts from the next one, so a run with pauses in it
// steps the very same frames as one without.
//
// Engine services that take part in the frame (input, tweens, physics, the pool) are scene
// systems: they are called at their stage and told when an object is destroyed.
#pragma once

#include "engine/scene/BehaviourList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneClock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;
class SceneObject;
class Transform;

enum class FrameStage { Input, Tweens, Triggers, Late };

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnFrameStage(FrameStage /*stage*/) {}
    // Called for each object, before it is freed; its components are still there.
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

class Scene {
public:
    Scene();
    // Destroys every object (OnDisable, OnDestroy), then the systems.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes an object under `parent` (or at the root), active unless told otherwise.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
    // Asks for the object and everything below it to be destroyed at the end of the frame.
    void Destroy(SceneObject& object);
    // Destroys what was asked for now (the frame loop does this at its last step).
    void FlushDestroyed();

    SceneObject* Resolve(std::uint32_t index, std::uint32_t generation) const {
        if (index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[index];
        return slot.generation == generation ? slot.object.get() : nullptr;
    }
    SceneObject* Find(std::string_view name) const; // first match, depth first from the roots
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return liveObjects_; }

    // One frame of `step` seconds of game time.
    void Step(float step);
    const SceneClock& Clock() const { return clock_; }
    // Stops game time from the next frame on (true) or sets it going again (false).
    void SetPaused(bool paused) { paused_ = paused; }
    bool IsPaused() const { return paused_; }
    RoutineScheduler& Routines() { return routines_; }

    // The window gained or lost focus: every active behaviour hears it.
    void SetApplicationFocus(bool hasFocus);

    template <typename T, typename... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <typename T> T* GetSystem() const {
        if constexpr (std::is_final_v<T>) {
            // A final type can only be itself. Its type record is one and the same wherever the
            // program asks, so comparing addresses finds it; the full comparison of names is
            // kept for a record duplicated by a shared library.
            for (const auto& system : systems_) {
                // Named first, so that typeid sees a plain reference and not a call of operator*.
                const SceneSystem& held = *system;
                if (&typeid(held) == &typeid(T)) {
                    return static_cast<T*>(system.get());
                }
            }
            for (const auto& system : systems_) {
                const SceneSystem& held = *system;
                if (typeid(held) == typeid(T)) {
                    return static_cast<T*>(system.get());
                }
            }
        } else {
            for (const auto& system : systems_) {
                if (auto* found = dynamic_cast<T*>(system.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Behaviour;

    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };

    void RegisterBehaviour(Behaviour& behaviour);
    // The behaviour was enabled or disabled.
    void Switched(const Behaviour& behaviour);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    void RunStage(FrameStage stage);
    void Free(SceneObject& object);
    // Gathers what is not gathered yet of the object's subtree, for freeing.
    static void Collect(SceneObject& object, std::vector<SceneObject*>& out);

    SceneClock clock_;
    RoutineScheduler routines_{clock_};
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_; // creation order
    // In creation order too: those not started yet, and those that may have an Update of their own.
    BehaviourList unstarted_;
    BehaviourList updating_;
    std::vector<SceneObject*> toDestroy_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::size_t liveObjects_ = 0;
    bool paused_ = false;
};

} // namespace engine
