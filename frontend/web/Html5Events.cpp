/*
 * Registers html5.h callbacks for the canvas, window and page, and routes what they hear two ways.
 * Mouse, wheel, touch and key events go straight to BrowserInput as they arrive, while resize,
 * visibility and focus events only set flags on the Html5Events object. The main loop collects
 * those flags through TakeChanges. A callback's return value tells the browser whether the event
 * was claimed, which prevents its default action.
 */
#include "frontend/web/Html5Events.h"

#include <emscripten/html5.h>
#include <vector>

namespace frontend::web {

namespace {

// userData is the this pointer given at registration, so the object must stay at one address while
// its callbacks are registered.
Html5Events& Owner(void* userData) {
    return *static_cast<Html5Events*>(userData);
}

glm::vec2 Target(long x, long y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    BrowserInput& input = Owner(userData).Input();
    const glm::vec2 at = Target(event->targetX, event->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        input.MouseDown(event->button, at);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        input.MouseUp(event->button, at);
        break;
    default:
        input.MouseMove(at);
        break;
    }
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* userData) {
    // The cast relies on WheelUnit having the same numbers as the DOM's deltaMode: 0, 1 and 2.
    Owner(userData).Input().Wheel(Target(event->mouse.targetX, event->mouse.targetY), event->deltaY,
                                  static_cast<WheelUnit>(event->deltaMode));
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    std::vector<TouchPoint> changed;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event lists fingers that did not change as well. Without this test, lifting one of
        // two fingers would also release the one still down.
        if (touch.isChanged) {
            changed.push_back({touch.identifier, Target(touch.targetX, touch.targetY)});
        }
    }
    BrowserInput& input = Owner(userData).Input();
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        input.TouchesStarted(changed);
        break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        input.TouchesMoved(changed);
        break;
    default: // touchend, touchcancel
        input.TouchesEnded(changed);
        break;
    }
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    BrowserInput& input = Owner(userData).Input();
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // EM_FALSE leaves unknown keys to the browser, so F5 still reloads the page.
        return input.KeyDown(event->key, event->repeat != 0) ? EM_TRUE : EM_FALSE;
    }
    return input.KeyUp(event->key) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    Owner(userData).NoteResized();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Owner(userData).NoteVisible(event->hidden == 0);
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* userData) {
    Owner(userData).NoteWindowFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

} // namespace

Html5Events::Html5Events(BrowserInput& input, std::string canvas)
    : input_(input), canvas_(std::move(canvas)) {
    const char* target = canvas_.c_str();
    // A press starts on the canvas; its moves and its release are heard wherever the mouse goes,
    // as the desktop window keeps the mouse while a button is held. The canvas fills the window
    // from its top-left corner, so the window's coordinates are the canvas's.
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(target, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);

    // Visibility events tell only of changes, so a page opened in a background tab has to be asked
    // for its state. The first TakeChanges then reports lost focus, because reportedFocus_ starts
    // out true.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        visible_ = visibility.hidden == 0;
    }
}

// The callbacks hold this, so they must be gone before the object is. The call removes every
// listener registered through html5.h, not just this object's, so two instances must not overlap.
Html5Events::~Html5Events() {
    emscripten_html5_remove_all_event_listeners();
}

// Reading clears the resize flag, so several resizes between calls count as one. Focus is compared
// with the value last reported: hiding the tab and blurring the window give a single false, and
// true follows only when both are back. Focus lost and regained between two calls is not reported.
Html5Events::Changes Html5Events::TakeChanges() {
    Changes changes;
    changes.resized = resized_;
    resized_ = false;
    const bool focus = visible_ && windowFocused_;
    if (focus != reportedFocus_) {
        changes.focus = focus;
        reportedFocus_ = focus;
    }
    return changes;
}

} // namespace frontend::web
