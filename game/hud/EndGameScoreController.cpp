#include "game/hud/EndGameScoreController.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Text.h"

#include <string>

engine::Tween EndGameScoreController::ShowScore(int score, int targetScore) {
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Error("The score of {0} cannot count up: the scene has no tween system.",
                           Object().Name());
        return {};
    }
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
    if (engine::Text* text = scoreText.Get()) {
        text->SetText(std::to_string(score));
    }
}

void EndGameScoreController::UpdateSlider(int score, int targetScore) {
    if (engine::Bar* bar = scoreSlider.Get()) {
        bar->SetValue(static_cast<float>(score) / static_cast<float>(targetScore));
    }
}

void EndGameScoreController::Reset() {
    if (engine::Bar* bar = scoreSlider.Get()) {
        bar->SetValue(0.0f);
    }
    if (engine::Text* text = scoreText.Get()) {
        text->SetText("0");
    }
}
