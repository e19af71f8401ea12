/*
 * Turns the coin's trail on for a flight and off on return to the pool; a coin without a trail
 * skips both.
 */
#include "game/hud/FlyingObj.h"

#include "engine/media/TrailEffect.h"
#include "engine/scene/SceneObject.h"

void FlyingObj::Awake() {
    if (auto* trail = Object().GetComponentInChildren<engine::TrailEffect>(true)) {
        trail_ = engine::Handle<engine::TrailEffect>(trail->Object().Handle(), trail);
    }
}

void FlyingObj::StartTrail() {
    if (engine::TrailEffect* trail = trail_.Get()) {
        // Cleared before emitting, or a reused coin could still show the streak of its last
        // flight.
        trail->Clear();
        trail->SetEmitting(true);
    }
}

void FlyingObj::OnReturnedToPool() {
    if (engine::TrailEffect* trail = trail_.Get()) {
        trail->SetEmitting(false);
    }
}
