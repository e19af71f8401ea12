// The hook where the publisher's analytics would follow the game's screens. It hears every
// change of game state and, for now, reports none of them.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/GameState.h"
#include "game/core/Subscriptions.h"

class ZarvikCaller : public engine::Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GameStateChanged(GameState state);

    Subscriptions subscriptions_;
};
