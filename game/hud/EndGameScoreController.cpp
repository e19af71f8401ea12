/*
 * Drives the score number and its bar from one counted value, so the two stay in step. ShowScore
 * builds the tween, and each of its steps goes through UpdateView to both widgets.
 */
#include "game/hud/EndGameScoreController.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"

#include <string>

void EndGameScoreController::Awake() {
    engine::RequireWiring(*this, {{"scoreSlider", scoreSlider}, {"scoreText", scoreText}});
}

engine::Tween EndGameScoreController::ShowScore(int score, int targetScore) {
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Error("The score of {0} cannot count up: the scene has no tween system.",
                           Object().Name());
        return {};
    }
    // The count is tweened as an int, so the text never shows a fraction. The target is captured
    // by value and stays fixed for the whole count-up.
    return tweens
        ->FromTo<int>(
            Object(), [this, targetScore](int shown) { UpdateView(shown, targetScore); }, 0, score, showTime)
        .SetEase(ease);
}

void EndGameScoreController::UpdateView(int score, int targetScore) {
    UpdateScoreText(score);
    UpdateSlider(score, targetScore);
}

void EndGameScoreController::UpdateScoreText(int score) {
    scoreText->SetText(std::to_string(score));
}

void EndGameScoreController::UpdateSlider(int score, int targetScore) {
    // Both sides are cast because whole-number division would keep the bar at 0 until the target
    // is reached; 150 of 600 gives 0.25.
    scoreSlider->SetValue(static_cast<float>(score) / static_cast<float>(targetScore));
}

void EndGameScoreController::Reset() {
    scoreSlider->SetValue(0.0f);
    scoreText->SetText("0");
}
