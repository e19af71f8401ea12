/*
 * Both transitions lock touches, hand the movement to a tween, and raise their event without
 * waiting for that tween to finish. Showing enables the canvas first, whereas an animated hide
 * disables it only in the completion callback, so the page is not switched off halfway through its
 * way out.
 */
#include "game/ui/UIPageSlide.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/UIManager.h"

namespace KV::UI {

void UIPageSlide::_ShowImplementation(bool immediate) {
    EnableCanvas();
    if (immediate) {
        return;
    }
    SetTouchable(false);
    const float width = UIManager::Width();
    // With a width of 1080, Right starts the page at -1080; the other three directions, the
    // default Up included, start it at 1080.
    const float startX = _slideDirection == KV::Direction::Right ? -width : width;
    rectTransform->SetAnchoredPosition({startX, rectTransform->SizeOffset().y});
    if (engine::TweenSystem* tweens = Tweens()) {
        engine::Sequence sequence = tweens->CreateSequence();
        sequence.SetLink(Object());
        sequence.Append(
            engine::TweenAnchoredPosition(*tweens, *rectTransform, {0.0f, 0.0f}, TransitionTime()));
        sequence.AppendInterval(clickableAfter);
        sequence.AppendCallback([this] { SetTouchable(true); });
    }
    ShowPage.Raise();
}

void UIPageSlide::_HideImplementation(bool immediate) {
    if (immediate) {
        DisableCanvas();
        return;
    }
    SetTouchable(false);
    const float width = UIManager::Width();
    const float endX = _slideDirection == KV::Direction::Left ? -width : width;
    if (engine::TweenSystem* tweens = Tweens()) {
        engine::TweenAnchoredPosition(*tweens, *rectTransform, {endX, rectTransform->SizeOffset().y},
                                      TransitionTime())
            .OnComplete([this] { DisableCanvas(); });
    }
    HidePage.Raise();
}

} // namespace KV::UI
