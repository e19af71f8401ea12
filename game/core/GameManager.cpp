#include "game/core/GameManager.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"

void GameManager::SetGameState(GameState gameState) {
    if (gameState == currentState) {
        engine::Log::Warning("Cannot set GameState to '{0}', it is already the current state.",
                             engine::NameOf(gameState));
        return;
    }
    currentState = gameState;
    if (GameStateChanged.HasListeners()) {
        GameStateChanged.Raise(gameState);
    }
}

void GameManager::OnEnable() {
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Subscribe(this, &GameManager::OnLoadLevelData);
    LevelControllerEvents::LevelCleared.Subscribe(this, &GameManager::OnLevelCleared);
    LevelControllerEvents::LevelFailed.Subscribe(this, &GameManager::OnLevelFailed);
    GoHomeButtonEvents::Clicked.Subscribe(this, &GameManager::OnClickedGoHomeButton);
}

void GameManager::OnDisable() {
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Unsubscribe(this, &GameManager::OnLoadLevelData);
    LevelControllerEvents::LevelCleared.Unsubscribe(this, &GameManager::OnLevelCleared);
    LevelControllerEvents::LevelFailed.Unsubscribe(this, &GameManager::OnLevelFailed);
    GoHomeButtonEvents::Clicked.Unsubscribe(this, &GameManager::OnClickedGoHomeButton);
}

void GameManager::Start() {
    SetGameState(StartingGameState);
}

void GameManager::OnDestroy() {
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
