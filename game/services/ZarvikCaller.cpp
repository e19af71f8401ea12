#include "game/services/ZarvikCaller.h"

#include "game/core/Channels.h"

void ZarvikCaller::OnEnable() {
    GameManagerEvents::GameStateChanged.Subscribe(this, &ZarvikCaller::GameStateChanged);
}

void ZarvikCaller::OnDisable() {
    GameManagerEvents::GameStateChanged.Unsubscribe(this, &ZarvikCaller::GameStateChanged);
}

void ZarvikCaller::GameStateChanged(GameState /*state*/) {}
