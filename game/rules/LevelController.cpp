#include "game/rules/LevelController.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Wiring.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelData.h"

std::string LevelController::DescribeLevel(const LevelData& levelData) {
    return levelData.Name() + " (LevelData)";
}

void LevelController::Awake() {
    engine::RequireWiring(*this, {{"gridManager", gridManager}, {"inventoryManager", inventoryManager}});
}

void LevelController::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &LevelController::OnLoadLevelData);
    subscriptions_.Add(GameTimerEvents::TimerOut, this, &LevelController::OnTimerOut);
    subscriptions_.Add(LifeManagerEvents::Death, this, &LevelController::OnDeath);
    subscriptions_.Add(GoHomeButtonEvents::Clicked, this, &LevelController::OnClickedGoHomeButton);
    subscriptions_.Add(MatchCompleted, this, &LevelController::OnMatchCompleted);
    subscriptions_.Add(ManyDestroyed, this, &LevelController::OnManyDestroyed);
}

void LevelController::OnDisable() {
    subscriptions_.RemoveAll();
}

void LevelController::OnLoadLevelData(const LevelData* levelData) {
    if (levelData == nullptr) {
        return;
    }
    // A win still waiting from the level being left must not end the new one.
    StopAllRoutines();
    _levelData = levelData;
    CompletionSliderEvents::ResetGoal.Raise();
    LifeManagerEvents::InitLife.Raise(levelData->LifeCount());
    gameEnded = false;
    outcomeDecided_ = false;
    inventoryManager->Initialize(*levelData);
    gridManager->Initialize(*levelData);
    FtueContainerEvents::DrawFtue.Raise(levelData->UIFtueName());
    GameTimerEvents::StartTimer.Raise(levelData->GameTime());
    engine::Log::Info("Loading level {0}", DescribeLevel(*levelData));
}

void LevelController::OnMatchCompleted(EntityValue /*value*/) {
    if (_levelData == nullptr) {
        return;
    }
    CompletionSliderEvents::AddCompletion.Raise(_levelData->InventorySize());
    CheckBoardCleared();
}

void LevelController::OnManyDestroyed(int quantity) {
    CompletionSliderEvents::AddCompletion.Raise(quantity);
    CheckBoardCleared();
}

void LevelController::CheckBoardCleared() {
    if (outcomeDecided_ || !gridManager->BoardCleared()) {
        return;
    }
    outcomeDecided_ = true;
    StartRoutine(Win());
}

engine::Routine LevelController::Win() {
    co_await engine::WaitSeconds{winDelay};
    gameEnded = true;
    ClearLevel();
    // The lives answer with SetFinalScore, which stores the stars before anyone hears the win.
    LifeManagerEvents::SetLifeScore.Raise(_levelData);
    LevelCleared.Raise(_levelData, this);
}

void LevelController::Lose() {
    gameEnded = true;
    outcomeDecided_ = true;
    ClearLevel();
    LevelFailed.Raise(_levelData, this);
}

void LevelController::OnTimerOut() {
    if (!gameEnded && !outcomeDecided_) {
        Lose();
    }
}

void LevelController::OnDeath() {
    if (!gameEnded && !outcomeDecided_) {
        Lose();
    }
}

void LevelController::ClearLevel() {
    inventoryManager->DespawnCells();
    gridManager->DespawnCells();
    GridScrollingEvents::SetScroll.Raise(false);
    DestroyLevel.Raise();
}

void LevelController::OnClickedGoHomeButton() {
    // Leaving ends the level: a pending win is dropped and a late countdown fails nothing.
    StopAllRoutines();
    gameEnded = true;
    outcomeDecided_ = true;
    ClearLevel();
}

void LevelController::Update() {
    const auto* input = GetScene().GetSystem<engine::InputSystem>();
    if (input != nullptr && input->GetKeyDown(engine::Key::Return) &&
        GameManager::CurrentState() == GameState::InGame && _levelData != nullptr && !outcomeDecided_) {
        outcomeDecided_ = true; // the shortcut's win stands: nothing can lose the level now
        LevelCleared.Raise(_levelData, this);
    }
}
