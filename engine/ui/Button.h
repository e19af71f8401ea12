// A button. It clicks when a finger that went down on it comes up over it again: the topmost
// element under the finger decides, at the press and at the release, which button it is on (the
// nearest button on that element's object or above it). A release anywhere else, over another
// button included, clicks nothing; so does a press that turned into dragging a scroll view.
//
// The button reacts only while it is interactable: its own flag, its behaviour enabled and
// active, and every group control above it interactable, both when pressed and when released.
// Click listeners run in the order they were added. IsPressed tells a frontend to draw the
// pressed look: a finger that pressed it is down and over it.
//
// Game buttons may derive from it and use the behaviour hooks; the clicks stay the toolkit's.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace engine {

class Button : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Interactable, active and enabled, and under no group control that is not interactable.
    bool IsInteractableInHierarchy() const;

    ListenerId AddClickListener(std::function<void()> listener) {
        return clickListeners_.Add(std::move(listener));
    }
    bool RemoveClickListener(ListenerId id) { return clickListeners_.Remove(id); }
    void RemoveAllClickListeners() { clickListeners_.Clear(); }

    bool IsPressed() const { return pressingFingers_ > 0; }

private:
    friend class UiSystem;

    ListenerList<> clickListeners_;
    int pressingFingers_ = 0; // fingers that pressed the button and are over it now
    bool interactable_ = true;
};

} // namespace engine
