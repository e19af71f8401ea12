/*
 * Follows changes of game state while enabled and does nothing with them, as the handler is empty.
 */
#include "game/services/ZarvikCaller.h"

#include "game/core/Channels.h"

void ZarvikCaller::OnEnable() {
    subscriptions_.Add(GameManagerEvents::GameStateChanged, this, &ZarvikCaller::GameStateChanged);
}

void ZarvikCaller::OnDisable() {
    subscriptions_.RemoveAll();
}

void ZarvikCaller::GameStateChanged(GameState /*state*/) {}
