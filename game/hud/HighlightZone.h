// The highlighted zone of a tutorial overlay: a frame over the part of the screen the tutorial
// talks about. Shown, it fades in and then pulses without end, shrinking a little and tinting
// to a yellow and back; hidden, it stops pulsing and fades out.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <glm/vec4.hpp>

namespace engine {
class Graphic;
}

class HighlightZone : public engine::Behaviour {
public:
    // Set in the template: the frame or mask that is shown.
    engine::Handle<engine::Graphic> image;
    float fadeTime = 0.5f;    // seconds, fade in and fade out
    float bounceTime = 0.75f; // seconds, half a pulse
    float bounceTargetScale = 0.97f;
    glm::vec4 bounceColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // The image's colour before the first frame.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    glm::vec4 startColor{1.0f};

    const engine::Tween& FadeTween() const { return fadeTween; }
    const engine::Tween& HighlightTween() const { return highlightTween; }
    const engine::Tween& ColorTween() const { return colorTween; }

    // Fades in over fadeTime, then pulses.
    void Show();
    // Starts the endless pulse from full size.
    void Highlight();
    // Stops the pulse and fades out, over fadeTime when `isTween`, at once otherwise.
    void Hide(bool isTween);
    // Stops the pulse.
    void ResetValues();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopPulse();

    engine::Tween fadeTween;
    engine::Tween highlightTween;
    engine::Tween colorTween;
};
