// The celebration of the win page. Each time the game enters EndWin: confetti at once, the score
// number and bar reset and, after a quarter of a second, counting up to the win's percentage;
// then, 0.2 s after the count-up, the stars pop up one after the other, lit for every life the
// player kept (the others pop up unlit). A new win starts the celebration over.
//
// The controller must stay enabled while the win page is hidden, to hear the state change.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/core/Channels.h"
#include "game/core/GameState.h"
#include "game/core/Subscriptions.h"

#include <vector>

class EndGameScoreController;
class ScoreManager;
class UIStar;

namespace engine {
class ParticleEffect;
}

class UIEndWinController : public engine::Behaviour {
public:
    UIEndWinController() = default;

    // Seconds before the count-up starts, and between its end and the first star.
    static constexpr float scoreDelay = 0.25f;
    static constexpr float starsDelay = 0.2f;
    // The score bar is full at this percentage.
    static constexpr int targetScore = 100;

    // Set in the scene; all but the stars required.
    std::vector<engine::Handle<UIStar>> stars;
    engine::Handle<EndGameScoreController> endGameScoreController;
    engine::Handle<const ScoreManager> scoreManager;
    engine::Handle<engine::ParticleEffect> confetti;

    // The celebration now running, or an inactive handle.
    const engine::Sequence& Celebration() const { return celebration_; }

    // Starts the celebration on EndWin; other states are ignored.
    void OnGameStateChanged(GameState gameState);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence celebration_;

    Subscriptions subscriptions_;
};
