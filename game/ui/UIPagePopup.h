// A popup: the page fades while its inner panel grows from nothing (and shrinks back), both
// over TransitionTime, and it always animates. It has its own close button, which hides it when
// clicked while it is visible. States: hidden -> appearing (drawn, deaf) -> visible (touchable)
// -> disappearing (still touchable) -> hidden. A show from any state starts again from nothing.
// Each animation is built once and replayed from its start afterwards.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "game/ui/UIPage.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class UIPagePopup : public UIPage {
public:
    engine::ObjectHandle popup;                 // the inner panel whose uniform scale animates
    engine::Handle<engine::Button> closeButton; // hides the popup while it is visible

    // Opacity 0, deaf to touches, close button off, inner panel at scale 0, not visible.
    void ResetValues();
    void OnClickedCloseButton();

protected:
    // Initialises the page, resets it, switches the surface off and listens to the close button.
    void Awake() override;
    void _ShowImplementation(bool immediate) override;
    void _HideImplementation(bool immediate) override;

private:
    void SetCloseButtonInteractable(bool interactable);
    engine::SceneObject* Panel() const { return popup.Get(); }

    engine::Sequence _showSequence;
    engine::Sequence _hideSequence;
};
