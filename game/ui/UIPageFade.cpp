/*
 * Carries out the fade by driving the group's opacity and switching touches and surface around it.
 * The order differs by direction: a show enables the surface before the opacity rises, and a hide
 * disables it only once the opacity has reached 0.
 */
#include "game/ui/UIPageFade.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/utilities/UI.h"

namespace KV::UI {

void UIPageFade::_ShowImplementation(bool immediate) {
    EnableCanvas();
    if (immediate) {
        KV::Utilities::UI::SetValue(*canvasGroup, true);
        return;
    }
    // Touches go off before the sequence is built, so they stay off through the delay, the fade
    // and the final wait until the callback.
    SetTouchable(false);
    engine::TweenSystem* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    engine::Sequence sequence = tweens->CreateSequence();
    sequence.SetEase(engine::Easing::Linear).SetLink(Object());
    sequence.AppendInterval(delayBeforeShowing);
    sequence.Append(engine::TweenOpacity(*tweens, *canvasGroup, 1.0f, TransitionTime())
                        .SetEase(engine::Easing::InOutQuad));
    sequence.AppendInterval(clickableAfter);
    sequence.AppendCallback([this] { SetTouchable(true); });
}

void UIPageFade::_HideImplementation(bool immediate) {
    if (immediate) {
        KV::Utilities::UI::SetValue(*canvasGroup, false);
        DisableCanvas();
        return;
    }
    SetTouchable(false);
    engine::TweenSystem* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    engine::TweenOpacity(*tweens, *canvasGroup, 0.0f, TransitionTime())
        .SetEase(engine::Easing::InOutQuad)
        .OnComplete([this] { DisableCanvas(); });
}

} // namespace KV::UI
