/*
 * Takes a level from load to outcome, turning the events it hears into calls on the board and the
 * bar and into further events. OnLoadLevelData opens the level; matches and bombs lead through
 * CheckBoardCleared to the delayed Win, while the countdown and the lives lead to Lose. Lose sets
 * both flags at once, whereas a cleared board sets _outcomeDecided and leaves gameEnded to Win.
 */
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
    _subscriptions.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &LevelController::OnLoadLevelData);
    _subscriptions.Add(GameTimerEvents::TimerOut, this, &LevelController::OnTimerOut);
    _subscriptions.Add(LifeManagerEvents::Death, this, &LevelController::OnDeath);
    _subscriptions.Add(GoHomeButtonEvents::Clicked, this, &LevelController::OnClickedGoHomeButton);
    _subscriptions.Add(MatchCompleted, this, &LevelController::OnMatchCompleted);
    _subscriptions.Add(ManyDestroyed, this, &LevelController::OnManyDestroyed);
}

void LevelController::OnDisable() {
    _subscriptions.RemoveAll();
}

void LevelController::OnLoadLevelData(const LevelData* levelData) {
    // A null level changes nothing: the level in play goes on, and so does a win that is waiting.
    if (levelData == nullptr) {
        return;
    }
    // A win still waiting from the level being left must not end the new one.
    StopAllRoutines();
    _levelData = levelData;
    CompletionSliderEvents::ResetGoal.Raise();
    LifeManagerEvents::InitLife.Raise(levelData->LifeCount());
    // Both flags start out true, so before the first load a timeout or a death is ignored and the
    // board is not asked.
    gameEnded = false;
    _outcomeDecided = false;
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
    // A match counts for as many cards as the bar has slots, 4 for an inventory size of 4; a bomb
    // counts for the quantity it reports.
    CompletionSliderEvents::AddCompletion.Raise(_levelData->InventorySize());
    CheckBoardCleared();
}

void LevelController::OnManyDestroyed(int quantity) {
    CompletionSliderEvents::AddCompletion.Raise(quantity);
    CheckBoardCleared();
}

void LevelController::CheckBoardCleared() {
    if (_outcomeDecided || !gridManager->BoardCleared()) {
        return;
    }
    // Set before the wait begins, so a second report during that second starts no second routine.
    _outcomeDecided = true;
    StartRoutine(Win());
}

engine::Routine LevelController::Win() {
    // StopAllRoutines, on a new load or on going home, drops the routine during this wait, and
    // then nothing below runs.
    co_await engine::WaitSeconds{winDelay};
    gameEnded = true;
    ClearLevel();
    // The lives answer with SetFinalScore, which stores the stars before anyone hears the win.
    LifeManagerEvents::SetLifeScore.Raise(_levelData);
    LevelCleared.Raise(_levelData, this);
}

void LevelController::Lose() {
    gameEnded = true;
    // Set before the events below, so that a death or timeout raised in answer to them cannot lose
    // the level twice.
    _outcomeDecided = true;
    ClearLevel();
    LevelFailed.Raise(_levelData, this);
}

void LevelController::OnTimerOut() {
    if (!gameEnded && !_outcomeDecided) {
        Lose();
    }
}

void LevelController::OnDeath() {
    if (!gameEnded && !_outcomeDecided) {
        Lose();
    }
}

// _levelData is left in place, because Win and Lose still pass it on after clearing.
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
    _outcomeDecided = true;
    ClearLevel();
}

void LevelController::Update() {
    const auto* input = GetScene().GetSystem<engine::InputSystem>();
    if (input != nullptr && input->GetKeyDown(engine::Key::Return) &&
        GameManager::CurrentState() == GameState::InGame && _levelData != nullptr && !_outcomeDecided) {
        _outcomeDecided = true; // the shortcut's win stands: nothing can lose the level now
        LevelCleared.Raise(_levelData, this);
    }
}
