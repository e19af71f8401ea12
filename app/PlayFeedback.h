// What play shows where the player is looking, on top of what the rules already do: each a small
// behaviour that listens to the game's channels and changes nothing but its own pictures.
//
// - LineFlash, on the limit line's object after the line itself: when a card costs a life at
//   the line, a red flash lies along the line at the lane where it crossed, and the view shakes
//   briefly. The line tells of the lost life (LimitWall.CardOutOfBound) while it handles the
//   cell that reached it, so the next arrival this behaviour hears on the same object is that
//   cell. A lost life heard without an arrival (raised by something else) flashes the whole line.
// - CountdownWarning: in the countdown's last ten seconds its text turns the warning colour and
//   punches once at every whole second.
// - BarFlash: when the camera shakes over a bar of mixed cards (a mismatch), the bar's base turns
//   red and fades back to its own colour.
// - LoseReason: the lose page's subtitle says why the level was lost, "Out of lives" or
//   "Time's up" (the countdown ran out).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/core/Subscriptions.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>

class GameTimer;
class LevelData;
class LevelController;

namespace engine {
class Renderer;
class Text;
} // namespace engine

namespace KV::Grid {
class InventoryManager;
}

class LineFlash : public engine::Behaviour {
public:
    static constexpr glm::vec4 colour{1.0f, 0.26f, 0.18f, 1.0f};
    static constexpr float flashTime = 0.6f;   // seconds to fade out
    static constexpr float flashLength = 7.0f; // world units up the lane from the line
    static constexpr float flashWidth = 1.2f;  // of the lane
    // The view's shake: amplitude, frequency, seconds.
    static constexpr float shakeAmplitude = 1.4f;
    static constexpr float shakeFrequency = 2.5f;
    static constexpr float shakeTime = 0.3f;

    // Set in the scene: the flash, a renderer on an object of its own, inactive until needed.
    engine::Handle<engine::Renderer> flash;

    // The lane of the last flash; -1 for the whole line.
    int FlashedLane() const { return flashedLane_; }

    void OnCardOutOfBound();
    void OnTriggerEnter(engine::Component& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // At world x, `width` across, turned toward the board.
    void Flash(float x, float width, bool inverted);

    bool pending_ = false;
    int pendingFrames_ = 0;
    int flashedLane_ = -1;
    engine::Tween fade_;
    Subscriptions subscriptions_;
};

class CountdownWarning : public engine::Behaviour {
public:
    static constexpr float warningTime = 10.0f; // seconds left
    static constexpr glm::vec4 warningColour{1.0f, 0.32f, 0.22f, 1.0f};
    static constexpr glm::vec3 punch{0.35f, 0.35f, 0.0f};
    static constexpr float punchTime = 0.35f; // seconds

    // Set in the scene. The warning joins the countdown's object once that is already awake and
    // wired afterwards, so it cannot check its wiring when it wakes: a frame without either
    // simply shows nothing.
    engine::Handle<const GameTimer> countdown;
    engine::Handle<engine::Text> text;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnStartTimer(float time);
    void Calm();

    glm::vec4 calmColour_{1.0f};
    bool colourKnown_ = false;
    bool warning_ = false;
    long long shownSecond_ = -1;
    engine::Tween punch_;
    Subscriptions subscriptions_;
};

class BarFlash : public engine::Behaviour {
public:
    static constexpr glm::vec4 colour{0.95f, 0.18f, 0.16f, 1.0f};
    static constexpr float fadeTime = 0.45f; // seconds back to the bar's own colour

    // Set in the scene. The flash joins the bar's object once that is already awake and wired
    // afterwards, so it cannot check its wiring when it wakes: without either, a shake does not
    // flash the bar.
    engine::Handle<const KV::Grid::InventoryManager> inventory;
    engine::Handle<engine::Renderer> base; // the bar's base piece

    void OnCameraShake(float amplitude, float frequency, float duration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 ownColour_{1.0f};
    bool colourKnown_ = false;
    engine::Tween fade_;
    Subscriptions subscriptions_;
};

class LoseReason : public engine::Behaviour {
public:
    static constexpr std::string_view outOfLives = "Out of lives";
    static constexpr std::string_view timeUp = "Time's up";

    // Set in the scene; required.
    engine::Handle<const GameTimer> countdown;
    engine::Handle<engine::Text> text;

    void OnLevelFailed(const LevelData* levelData, LevelController* levelController);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions subscriptions_;
};

class GameScene;

// The behaviours BuildPlayFeedback made.
struct PlayFeedback {
    engine::Handle<LineFlash> line;
    engine::Handle<CountdownWarning> countdown;
    engine::Handle<BarFlash> bar;
};

// Adds the line's flash, the countdown's warning and the bar's flash to the assembled game: the
// flash behaviour goes on the limit line's object (after the line), the flash picture on an
// object of its own.
PlayFeedback BuildPlayFeedback(GameScene& game);
