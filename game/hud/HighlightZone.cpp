/*
 * Runs the zone on three tween handles. Show fades the image in, and the end of that fade calls
 * Highlight, which starts two endless tweens, one on the scale and one on the colour; Hide ends
 * both through StopPulse before it fades out.
 */
#include "game/hud/HighlightZone.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

void HighlightZone::Start() {
    if (const engine::Graphic* graphic = image.Get()) {
        startColor = graphic->Color();
    }
}

void HighlightZone::OnDestroy() {
    fadeTween = {};
    highlightTween = {};
    colorTween = {};
}

void HighlightZone::StopPulse() {
    colorTween.Kill();
    highlightTween.Kill();
}

void HighlightZone::Show() {
    engine::Graphic* graphic = image.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (graphic == nullptr || tweens == nullptr) {
        return;
    }
    fadeTween.Kill(); // a fade still running would fight this one
    fadeTween = engine::TweenAlpha(*tweens, *graphic, 1.0f, fadeTime).SetLink(Object()).OnComplete([this] {
        Highlight();
    });
}

void HighlightZone::Highlight() {
    StopPulse();
    // StopPulse leaves the scale wherever the pulse was, say 0.98; starting from there, the new
    // pulse would swing between 0.98 and 0.97 instead of from full size.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::Graphic* graphic = image.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (graphic == nullptr || tweens == nullptr) {
        return;
    }
    // Yoyo runs every second loop backwards: 1 to 0.97 in 0.75 s, back to 1 at 1.5 s. The colour
    // tween shares bounceTime, so both turn together.
    highlightTween =
        tweens->LocalScale(Object(), bounceTargetScale, bounceTime).SetLoops(-1, engine::LoopType::Yoyo);
    colorTween =
        engine::TweenColor(*tweens, *graphic, bounceColor, bounceTime).SetLoops(-1, engine::LoopType::Yoyo);
}

void HighlightZone::Hide(bool isTween) {
    // The pulse has to end first, because its colour tween heads for bounceColor, whose alpha is
    // 1, while the fade heads for 0.
    StopPulse();
    engine::Graphic* graphic = image.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (graphic == nullptr || tweens == nullptr) {
        return;
    }
    // A fade-in still running would start the pulse again when it ends.
    fadeTween.Kill();
    fadeTween = engine::TweenAlpha(*tweens, *graphic, 0.0f, isTween ? fadeTime : 0.0f)
                    .SetLink(Object())
                    .OnComplete([this] { StopPulse(); });
}

void HighlightZone::ResetValues() {
    StopPulse();
}
