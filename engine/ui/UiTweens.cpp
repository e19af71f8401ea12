/*
 * Each function wraps a widget's getter and setter in lambdas and hands them to the tween system,
 * which does the timing. The lambdas hold the widget by reference, so they rely on the tween being
 * bound to the widget or its object and ending with it.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween TweenOpacity(TweenSystem& tweens, CanvasGroup& group, float end, float duration) {
    return tweens.To<float>(
        group, [&group] { return group.Opacity(); }, [&group](float value) { group.SetOpacity(value); }, end,
        duration);
}

Tween TweenAnchoredPosition(TweenSystem& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return tweens.To<glm::vec2>(
        rect, [&rect] { return rect.AnchoredPosition(); },
        [&rect](glm::vec2 value) { rect.SetAnchoredPosition(value); }, end, duration);
}

Tween TweenSizeOffset(TweenSystem& tweens, RectTransform& rect, glm::vec2 end, float duration) {
    return tweens.To<glm::vec2>(
        rect, [&rect] { return rect.SizeOffset(); }, [&rect](glm::vec2 value) { rect.SetSizeOffset(value); },
        end, duration);
}

Tween TweenBarValue(TweenSystem& tweens, Bar& bar, float end, float duration) {
    return tweens.To<float>(
        bar, [&bar] { return bar.Value(); }, [&bar](float value) { bar.SetValue(value); }, end, duration);
}

// No getter is passed, since the start is given.
Tween TweenBarValue(TweenSystem& tweens, Bar& bar, float start, float end, float duration) {
    return tweens.FromTo<float>(
        bar.Object(), [&bar](float value) { bar.SetValue(value); }, start, end, duration);
}

Tween TweenColor(TweenSystem& tweens, Graphic& graphic, glm::vec4 end, float duration) {
    // All four channels are written at each step, so running this together with TweenAlpha on one
    // graphic makes both set the opacity, and the later write wins.
    return tweens.To<glm::vec4>(
        graphic, [&graphic] { return graphic.Color(); },
        [&graphic](glm::vec4 value) { graphic.SetColor(value); }, end, duration);
}

Tween TweenAlpha(TweenSystem& tweens, Graphic& graphic, float end, float duration) {
    return tweens.To<float>(
        graphic, [&graphic] { return graphic.Color().a; },
        [&graphic](float value) {
            // The colour is read again at each step and only its opacity replaced, so changes made
            // to red, green and blue meanwhile are kept.
            glm::vec4 color = graphic.Color();
            color.a = value;
            graphic.SetColor(color);
        },
        end, duration);
}

} // namespace engine
