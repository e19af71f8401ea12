/*
 * Turns changes of a behaviour's enabled flag and its object's activity into life-cycle calls, and
 * forwards scene, clock and routine requests to the owning object's scene. SetEnabled only stores
 * the flag; Refresh compares the wanted state with enableDelivered_, the last state announced, and
 * delivers the difference.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Refresh();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enableDelivered_;
}

Scene& Behaviour::GetScene() const {
    return Object().GetScene();
}

const SceneClock& Behaviour::Clock() const {
    return GetScene().Clock();
}

ObjectHandle Behaviour::ObjectRef() const {
    return Object().Handle();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    const SceneObject& object = Object();
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
        Log::Error("Routine not started: {0} is inactive.", object.Name());
        return {};
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle routine) {
    GetScene().Routines().Stop(routine);
}

void Behaviour::StopAllRoutines() {
    GetScene().Routines().StopAllOf(*this);
}

void Behaviour::Refresh() {
    SceneObject& object = Object();
    const bool alive = !object.IsBeingDestroyed();
    // awoken_ is set before the call, so a SetEnabled inside Awake can re-enter Refresh without
    // waking twice.
    if (object.ActiveInHierarchy() && alive && !awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have changed things: read the state again.
    const bool active = object.ActiveInHierarchy() && !object.IsBeingDestroyed();
    // The flag and the scene's lists change before the hook runs, so an OnEnable that disables its
    // own behaviour gets a matching OnDisable from the nested Refresh.
    if (active && enabled_ && !enableDelivered_) {
        enableDelivered_ = true;
        GetScene().Switched(*this);
        OnEnable();
    } else if (!(active && enabled_) && enableDelivered_) {
        enableDelivered_ = false;
        GetScene().Switched(*this);
        OnDisable();
    }
    // Tests the object only: clearing enabled_ alone leaves routines running.
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) {
        StopAllRoutines();
    }
}

} // namespace engine
