// A behaviour: game code attached to a scene object, called by the scene in a fixed order.
//
// Life cycle, in this order: Awake once, when its object is first active; OnEnable each time
// it becomes active and enabled; Start once, before its first Update; Update every frame while
// active and enabled; OnDisable when it stops being active or enabled; OnDestroy when its
// object is destroyed (at the end of the frame). Besides: OnTriggerEnter when a collider
// begins to overlap a trigger volume of its object, OnParticleSystemStopped when a particle
// effect of its object stops, OnApplicationFocus when the window gains or loses focus, and the
// pool's take and return hooks.
//
// Routines (engine/scene/Routine.h) belong to the behaviour that started them: deactivating
// its object or destroying it stops them, and a stopped routine never runs again.
#pragma once

#include "engine/scene/BehaviourList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <cstdint>

namespace engine {

class Scene;
struct SceneClock;

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True when its object is active in the hierarchy and the behaviour is enabled.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes with the frame loop.
    // A routine cannot start on an inactive object (an error is logged, nothing runs).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    Scene& GetScene() const;
    const SceneClock& Clock() const;
    ObjectHandle ObjectRef() const;

    // Notifications from the engine, public so that engine systems can deliver them.
    virtual void OnTriggerEnter(Component& /*other*/) {}
    virtual void OnParticleSystemStopped() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnTakenFromPool() {}
    virtual void OnReturnedToPool() {}

protected:
    Behaviour() : Component(this) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A behaviour without an Update of its own is called once and then left out of the frame.
    virtual void Update() { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class BehaviourList;

    // Delivers OnEnable or OnDisable when the active-and-enabled state changed.
    void Refresh();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false; // OnEnable was the last of the two delivered
    bool removed_ = false;         // its object is being freed
    bool updates_ = true;          // false once the empty Update above ran
    // Its places in the scene's lists of behaviours to start and to update.
    std::uint32_t startSlot_ = BehaviourList::notListed;
    std::uint32_t updateSlot_ = BehaviourList::notListed;
};

} // namespace engine
