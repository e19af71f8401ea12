/*
 * Guards the page life cycle: Initialize looks up the three components once, and Show and Hide
 * pass on to the virtual implementations only after that succeeded. Variants can therefore use the
 * component pointers in their implementations without testing them.
 */
#include "game/ui/UIPage.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeName.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// Looks the component up on the page's object; false (with the message) when it is missing.
template <typename T> bool Find(const engine::SceneObject& object, T*& into) {
    into = object.GetComponent<T>();
    if (into == nullptr) {
        engine::Log::Error("Couldn't get {0} component on {1}", engine::TypeName<T>(), object.Name());
        return false;
    }
    return true;
}

} // namespace

bool UIPage::Initialize() {
    if (_initialized) {
        engine::Log::Warning("{0} is already initialized, cancelling initialize.", Object().Name());
        return false;
    }
    // The lookups stop at the first one missing, so one message is logged per attempt. Pointers
    // found before it stay set, but the page still counts as uninitialised and Initialize may be
    // tried again.
    if (!Find(Object(), canvas) || !Find(Object(), rectTransform) || !Find(Object(), canvasGroup)) {
        return false;
    }
    _initialized = true;
    return true;
}

void UIPage::Show(bool immediate) {
    if (!_initialized) {
        engine::Log::Error("Cannot open MenuPage {0}, it is not initialized.", Object().Name());
        return;
    }
    _ShowImplementation(immediate);
}

void UIPage::Hide(bool immediate) {
    if (!_initialized) {
        engine::Log::Error("Cannot close MenuPage {0}, it is not initialized.", Object().Name());
        return;
    }
    _HideImplementation(immediate);
}

void UIPage::EnableCanvas() {
    // The test lets this be called before Initialize has found the surface, when it does nothing.
    if (canvas != nullptr) {
        canvas->SetEnabled(true);
    }
}

void UIPage::DisableCanvas() {
    if (canvas != nullptr) {
        canvas->SetEnabled(false);
    }
}

// Callers have to test the result: without a tween system they get nullptr and no animation can be
// built.
engine::TweenSystem* UIPage::Tweens() const {
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Error("Page {0} cannot animate: the scene has no tween system.", Object().Name());
    }
    return tweens;
}

// Needs a successful Initialize first, since the group is used without a test.
void UIPage::SetTouchable(bool touchable) {
    canvasGroup->SetInteractable(touchable);
    canvasGroup->SetBlocksTouches(touchable);
}
