/*
 * Turns channel events into state changes: each handler subscribed in OnEnable passes one fixed
 * target state to SetGameState, which drops repeats, stores the new value and broadcasts it. The
 * state is static and needs no instance to be read or set. The subscriptions belong to the object
 * and last only while it is enabled.
 */
#include "game/core/GameManager.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"

void GameManager::SetGameState(GameState gameState) {
    if (gameState == currentState) {
        engine::Log::Warning("Cannot set GameState to '{0}', it is already the current state.",
                             engine::NameOf(gameState));
        return;
    }
    // Stored before the raise, so a listener that calls SetGameState again is compared with the
    // new state.
    currentState = gameState;
    GameStateChanged.Raise(gameState);
}

void GameManager::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &GameManager::OnLoadLevelData);
    subscriptions_.Add(LevelControllerEvents::LevelCleared, this, &GameManager::OnLevelCleared);
    subscriptions_.Add(LevelControllerEvents::LevelFailed, this, &GameManager::OnLevelFailed);
    subscriptions_.Add(GoHomeButtonEvents::Clicked, this, &GameManager::OnClickedGoHomeButton);
}

void GameManager::OnDisable() {
    subscriptions_.RemoveAll();
}

void GameManager::Start() {
    SetGameState(StartingGameState);
}

void GameManager::OnDestroy() {
    // A refused duplicate is destroyed too and must not reset the live state.
    if (Instance() == this) {
        currentState = GameState::None;
    }
}

void GameManager::OnLoadLevelData(const LevelData* levelData) {
    if (levelData != nullptr) {
        SetGameState(GameState::InGame);
    }
}

void GameManager::OnLevelCleared(const LevelData* /*levelData*/, LevelController* /*levelController*/) {
    SetGameState(GameState::EndWin);
}

void GameManager::OnLevelFailed(const LevelData* /*levelData*/, LevelController* /*levelController*/) {
    SetGameState(GameState::EndLose);
}

void GameManager::OnClickedGoHomeButton() {
    SetGameState(GameState::Home);
}
