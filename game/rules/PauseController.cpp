#include "game/rules/PauseController.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/core/GameManager.h"
#include "game/rules/LevelController.h"

using KV::LevelManagement::LevelLoaderEvents;

bool PauseController::CanPause() const {
    return GameManager::CurrentState() == GameState::InGame && levelController->CurrentLevel() != nullptr &&
           !levelController->OutcomeDecided();
}

bool PauseController::Pause() {
    if (paused_) {
        return true;
    }
    if (!CanPause()) {
        return false;
    }
    paused_ = true;
    GetScene().SetPaused(true);
    pausePage->SetActive(true);
    PauseChanged.Raise(true);
    return true;
}

void PauseController::Resume() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    GetScene().SetPaused(false);
    // When the scene is torn down while paused, the page may be on its way out before this.
    if (engine::SceneObject* page = pausePage.Get(); page != nullptr && !page->IsBeingDestroyed()) {
        page->SetActive(false);
    }
    PauseChanged.Raise(false);
}

void PauseController::Awake() {
    engine::RequireWiring(*this, {{"levelController", levelController}, {"pausePage", pausePage}});
}

void PauseController::OnEnable() {
    subscriptions_.Add(PauseButtonEvents::Clicked, this, &PauseController::OnClickedPauseButton);
    subscriptions_.Add(ResumeButtonEvents::Clicked, this, &PauseController::OnClickedResumeButton);
    subscriptions_.Add(GameManagerEvents::GameStateChanged, this, &PauseController::OnGameStateChanged);
    subscriptions_.Add(LevelLoaderEvents::OnLoadLevelData, this, &PauseController::OnLoadLevelData);
    if (auto* input = GetScene().GetSystem<engine::InputSystem>()) {
        keyListener_ = input->AddKeyDownListener([this](engine::Key key) { OnKeyDown(key); });
    }
}

void PauseController::OnDisable() {
    subscriptions_.RemoveAll();
    if (auto* input = GetScene().GetSystem<engine::InputSystem>(); input != nullptr && keyListener_ != 0) {
        input->RemoveKeyDownListener(keyListener_);
    }
    keyListener_ = 0;
    // Nobody is left to resume a game paused now.
    Resume();
}

void PauseController::OnApplicationFocus(bool hasFocus) {
    // Back at the window, the player resumes when ready.
    if (!hasFocus) {
        Pause();
    }
}

void PauseController::OnKeyDown(engine::Key key) {
    if (key != engine::Key::P && key != engine::Key::Escape) {
        return;
    }
    if (paused_) {
        Resume();
    } else {
        Pause();
    }
}

void PauseController::OnClickedPauseButton() {
    Pause();
}

void PauseController::OnClickedResumeButton() {
    Resume();
}

void PauseController::OnGameStateChanged(GameState state) {
    // Home or an end screen from the pause page: the game goes on there.
    if (state != GameState::InGame) {
        Resume();
    }
}

void PauseController::OnLoadLevelData(const LevelData* /*levelData*/) {
    // A restart from the pause page plays the level afresh.
    Resume();
}
