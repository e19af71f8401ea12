/*
 * Answers one game state by resetting the score display and the stars, then building a single
 * tween sequence that plays them in order. The score and percentage are read once, while the
 * sequence is built, so later changes do not alter a running celebration. The sequence handle is
 * kept as a member so that the next win can stop it.
 */
#include "game/hud/UIEndWinController.h"

#include "engine/media/ParticleEffect.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "game/home/UIStar.h"
#include "game/hud/EndGameScoreController.h"
#include "game/rules/ScoreManager.h"

#include <cstddef>

void UIEndWinController::Awake() {
    engine::RequireWiring(*this, {{"stars", stars},
                                  {"endGameScoreController", endGameScoreController},
                                  {"scoreManager", scoreManager},
                                  {"confetti", confetti}});
}

void UIEndWinController::OnEnable() {
    subscriptions_.Add(GameManagerEvents::GameStateChanged, this, &UIEndWinController::OnGameStateChanged);
}

void UIEndWinController::OnDisable() {
    subscriptions_.RemoveAll();
}

void UIEndWinController::OnGameStateChanged(GameState gameState) {
    if (gameState != GameState::EndWin) {
        return;
    }
    // The resets come before the tween system is looked up, so they happen even when no
    // celebration can be built.
    endGameScoreController->Reset();
    for (const engine::Handle<UIStar>& star : stars) {
        star->Reset();
    }

    // The previous celebration, if it still runs, makes way for this one.
    celebration_.Kill();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Error("The win page of {0} cannot celebrate: the scene has no tween system.",
                           Object().Name());
    } else {
        const int lives = scoreManager->Score();
        const int percentage = scoreManager->ScorePercentage();
        celebration_ = tweens->CreateSequence();
        celebration_.AppendInterval(scoreDelay);
        celebration_.Append(endGameScoreController->ShowScore(percentage, targetScore));
        celebration_.AppendInterval(starsDelay);
        // Star k is lit when k is below the score: with three stars and a score of 2, stars 0 and
        // 1 are lit and star 2 is not. A score of 3 or more lights all three.
        for (std::size_t k = 0; k < stars.size(); ++k) {
            celebration_.Append(stars[k]->ShowAnimated(static_cast<int>(k) < lives));
        }
    }

    // Played outside the sequence, so it waits for no delay and also runs without a tween system.
    confetti->Play();
}
