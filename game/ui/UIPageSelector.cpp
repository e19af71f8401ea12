/*
 * Turns clicks into ButtonClicked and selection changes into one combined animation. The highlight
 * can be asked for from two sides, by a caller of SetSelected or by PageSelected naming this
 * button's page, and the second request has no effect because the state is already set. Awake
 * stores the plain size that later returns to the plain look animate back to.
 */
#include "game/ui/UIPageSelector.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/UIHomeScreenManager.h"
#include "game/ui/UIPageSlide.h"

#include <glm/vec3.hpp>

using KV::Scripts::UI::UIHomeScreenManager;

void UIPageSelector::Awake() {
    _button = Object().GetComponent<engine::Button>();
    if (_button != nullptr) {
        _button->AddClickListener([this] { OnButtonClick(); });
    }
    _rectTransform = Object().GetComponent<engine::RectTransform>();
    if (_rectTransform != nullptr) {
        // Read before any highlight can change the size; taken later, it could record an enlarged
        // button as the plain one.
        _defaultSize = _rectTransform->Size();
    }
    // Caption scale 0 and background opacity 0 match the unselected starting state, for which
    // SetSelected(false) would return without touching them.
    if (engine::Text* caption = text.Get()) {
        caption->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::CanvasGroup* group = background.Get()) {
        group->SetOpacity(0.0f);
    }
}

void UIPageSelector::OnEnable() {
    _subscriptions.Add(UIHomeScreenManager::PageSelected, this, &UIPageSelector::OnPageSelected);
}

void UIPageSelector::OnDisable() {
    _subscriptions.RemoveAll();
}

void UIPageSelector::OnButtonClick() {
    // The flag is static, so one running tab switch silences every tab button.
    if (UIHomeScreenManager::InAnimation()) {
        return;
    }
    ButtonClicked.Raise(this);
}

void UIPageSelector::OnPageSelected(UIPage* page) {
    // The null test keeps a button without a page from matching an event that carries nullptr.
    if (page != nullptr && page == static_cast<UIPage*>(correspondingPage.Get())) {
        SetSelected(true);
    }
}

void UIPageSelector::SetSelected(bool value) {
    if (value == _selected) {
        return;
    }
    // Recorded before the tween lookup, so Selected() reports the new state even when nothing can
    // animate.
    _selected = value;
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        return;
    }
    // The look change under way gives way to the new one.
    _highlight.Kill();
    _highlight = tweens->CreateSequence();
    _highlight.SetLink(Object());
    const float duration = animationDuration;
    // Each tween is inserted at time 0, so they all run together and the whole change lasts
    // animationDuration, 0.2 s by default, and not the sum of its parts.
    const auto together = [this](const engine::TweenRef& tween) { _highlight.Insert(0.0f, tween); };
    if (_rectTransform != nullptr) {
        together(
            engine::TweenSizeOffset(*tweens, *_rectTransform, value ? selectedSize : _defaultSize, duration));
    }
    if (engine::RectTransform* icon = iconParent.Get()) {
        // With the defaults, selecting moves the icon to (0, 30) at scale 1.25, and deselecting
        // brings it back to (0, 0) at scale 1.
        together(engine::TweenAnchoredPosition(*tweens, *icon,
                                               value ? iconParentSelectedPos : glm::vec2(0.0f), duration));
        together(tweens->LocalScale(icon->Object(), value ? iconParentSelectedScale : 1.0f, duration));
    }
    if (engine::Text* caption = text.Get()) {
        together(tweens->LocalScale(caption->Object(), value ? 1.0f : 0.0f, duration));
    }
    if (engine::CanvasGroup* group = background.Get()) {
        together(engine::TweenOpacity(*tweens, *group, value ? 1.0f : 0.0f, duration));
    }
}
