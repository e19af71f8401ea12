// A page: a panel of the interface shown and hidden as a unit, with an animated transition or
// at once. The base holds the timings every page shares, finds the page's surface, layout
// rectangle and group control on its own object, and refuses to show or hide before that
// lookup succeeded. The transition itself belongs to the variants (fade, slide, popup).
// Pages never decide when they are shown: their managers do.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class TweenSystem;
} // namespace engine

class UIPage : public engine::Behaviour {
public:
    // Seconds: the wait before a fade-in starts (fade pages only), and the wait after a show
    // animation before the page accepts touches (fade and slide pages).
    float delayBeforeShowing = 0.25f;
    float clickableAfter = 0.25f;

    // Seconds: the length of the show and hide animations.
    float TransitionTime() const { return _transitionTime; }
    void SetTransitionTime(float seconds) { _transitionTime = seconds; }
    // Kept up to date by popups only.
    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible) { _isVisible = visible; }

    // Finds the surface, the layout rectangle and the group control on the page's object.
    // False (with a message) when one is missing or when the page was initialised before.
    virtual bool Initialize();
    bool IsInitialized() const { return _initialized; }

    // Logs an error and does nothing on a page that is not initialised.
    void Show(bool immediate);
    void Hide(bool immediate);

    void EnableCanvas();
    void DisableCanvas();

    // What Initialize found; nullptr before.
    engine::Canvas* GetCanvas() const { return canvas; }
    engine::RectTransform* GetRectTransform() const { return rectTransform; }
    engine::CanvasGroup* GetCanvasGroup() const { return canvasGroup; }

protected:
    virtual void _ShowImplementation(bool /*immediate*/) {}
    virtual void _HideImplementation(bool /*immediate*/) {}

    // The scene's tween system; logs an error naming the page when the scene has none.
    engine::TweenSystem* Tweens() const;
    // Sets the group's interactable and blocks-touches flags together.
    void SetTouchable(bool touchable);

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    bool _initialized = false;

private:
    float _transitionTime = 0.25f;
    bool _isVisible = false;
};
