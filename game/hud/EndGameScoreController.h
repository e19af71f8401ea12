// The score of the win page: a number and a bar under it. The number counts up from 0 with the
// bar following it (the bar shows number / target, within 0..1).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Bar;
class Text;
} // namespace engine

class EndGameScoreController : public engine::Behaviour {
public:
    EndGameScoreController() = default;

    // Seconds the count-up takes.
    float showTime = 2.0f;
    // Set in the scene: a bar from 0 to 1, and the number.
    engine::Handle<engine::Bar> scoreSlider;
    engine::Handle<engine::Text> scoreText;
    engine::Easing ease = engine::Easing::InQuad;

    // A count-up of the shown number from 0 to `score` over showTime, eased by `ease`; at every
    // step the number shows the current whole value and the bar that value / targetScore. The
    // tween is for the caller to place in a sequence; without a tween system in the scene an
    // empty tween comes back and an error is logged.
    engine::Tween ShowScore(int score, int targetScore);
    void UpdateView(int score, int targetScore);
    void UpdateScoreText(int score);
    // The bar shows score / targetScore (a real division).
    void UpdateSlider(int score, int targetScore);
    // The bar empty, the number "0".
    void Reset();

protected:
    void Awake() override;
};
