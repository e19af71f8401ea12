/*
 * Runs the popup through two stored sequences, one for showing and one for hiding. Each is built
 * on first use, kept alive after it finishes and restarted on later calls. Visibility, touches and
 * the close button change only in ResetValues and in the completion callbacks, so they stay as
 * they were while an animation plays.
 */
#include "game/ui/UIPagePopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <glm/vec3.hpp>

void UIPagePopup::Awake() {
    // Comes first because ResetValues and DisableCanvas skip the group and the surface while their
    // pointers are null.
    Initialize();
    ResetValues();
    DisableCanvas();
    if (engine::Button* button = closeButton.Get()) {
        button->AddClickListener([this] { OnClickedCloseButton(); });
    }
}

void UIPagePopup::ResetValues() {
    // Tested because Awake calls this even when Initialize has failed.
    if (canvasGroup != nullptr) {
        canvasGroup->SetOpacity(0.0f);
        SetTouchable(false);
    }
    SetCloseButtonInteractable(false);
    if (engine::SceneObject* panel = Panel()) {
        panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    }
    SetIsVisible(false);
}

void UIPagePopup::OnClickedCloseButton() {
    // IsVisible turns true only when the show animation completes, so a click while the popup is
    // still appearing does nothing.
    if (IsVisible()) {
        Hide(false);
    }
}

void UIPagePopup::SetCloseButtonInteractable(bool interactable) {
    if (engine::Button* button = closeButton.Get()) {
        button->SetInteractable(interactable);
    }
}

void UIPagePopup::_ShowImplementation(bool /*immediate*/) {
    // Puts opacity and panel scale at 0 before the sequence is built, so that both grow from
    // nothing to 1.
    ResetValues();
    EnableCanvas();
    if (_showSequence.IsActive()) {
        _showSequence.Restart();
        return;
    }
    engine::TweenSystem* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    _showSequence = tweens->CreateSequence();
    // Without auto-kill off, the sequence would be gone after its first run and could not be
    // restarted. TransitionTime is read only while building, so changing it later does not alter a
    // sequence already built.
    _showSequence.SetAutoKill(false).SetLink(Object());
    _showSequence.Append(engine::TweenOpacity(*tweens, *canvasGroup, 1.0f, TransitionTime()));
    if (engine::SceneObject* panel = Panel()) {
        // Join runs the scaling alongside the fade and not after it.
        _showSequence.Join(tweens->LocalScale(*panel, 1.0f, TransitionTime()));
    }
    _showSequence.OnComplete([this] {
        SetIsVisible(true);
        SetTouchable(true);
        SetCloseButtonInteractable(true);
    });
}

void UIPagePopup::_HideImplementation(bool /*immediate*/) {
    if (_hideSequence.IsActive()) {
        _hideSequence.Restart();
        return;
    }
    engine::TweenSystem* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    _hideSequence = tweens->CreateSequence();
    _hideSequence.SetAutoKill(false).SetLink(Object());
    _hideSequence.Append(engine::TweenOpacity(*tweens, *canvasGroup, 0.0f, TransitionTime()));
    if (engine::SceneObject* panel = Panel()) {
        _hideSequence.Join(tweens->LocalScale(*panel, 0.0f, TransitionTime()));
    }
    // The popup counts as visible until this runs, at the end of the fade, and only then is the
    // surface switched off.
    _hideSequence.OnComplete([this] {
        SetIsVisible(false);
        SetTouchable(false);
        SetCloseButtonInteractable(false);
        DisableCanvas();
    });
}
