// The celebration of the win page, built in code: a row of three stars in the middle of the
// screen, the score number and its bar under them, and confetti bursting from above the stars
// and raining over the page (drawn by the interface, in its units), with the win controller and
// the score counter wired to them. It is built under a parent whose rectangle
// is the win page (the whole screen); the page's caption and buttons are not part of it.
#pragma once

#include "engine/scene/Handle.h"

#include <array>
#include <glm/vec4.hpp>
#include <vector>

class EndGameScoreController;
class ScoreManager;
class UIEndWinController;
class UIStar;

namespace engine {
class Bar;
class ParticleEffect;
class Scene;
class Text;
class Transform;
} // namespace engine

struct WinCelebration {
    // Units of the portrait reference, from the page's centre.
    static constexpr float starSize = 220.0f;
    static constexpr float starSpacing = 30.0f;
    static constexpr float starRowY = 80.0f;
    static constexpr float scoreTextY = -130.0f;
    static constexpr float scoreBarY = -230.0f;
    static constexpr float confettiTime = 4.0f; // seconds: until the last star has settled
    static constexpr float confettiY = 420.0f;  // where it bursts from
    // Bright colours that nothing else on the win page wears.
    static constexpr std::array<glm::vec4, 5> confettiColours{{
        {0.98f, 0.27f, 0.60f, 1.0f}, // pink
        {0.16f, 0.78f, 0.98f, 1.0f}, // cyan
        {0.36f, 0.88f, 0.30f, 1.0f}, // green
        {1.00f, 0.55f, 0.10f, 1.0f}, // orange
        {0.62f, 0.40f, 1.00f, 1.0f}, // violet
    }};

    engine::Handle<UIEndWinController> controller;
    engine::Handle<EndGameScoreController> score;
    std::vector<engine::Handle<UIStar>> stars; // left to right
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::Bar> scoreBar;
    engine::Handle<engine::ParticleEffect> confetti;
};

// Builds the celebration under `parent` and activates it; `scoreManager` gives the stars and the
// percentage of each win. The scene needs the interface and tween systems.
WinCelebration BuildWinCelebration(engine::Scene& scene, engine::Transform& parent,
                                   const ScoreManager& scoreManager);
