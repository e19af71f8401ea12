/*
 * Collects input events in one queue and turns them into state and listener calls once per frame.
 * The Queue methods only append; OnFrameStage drains the queue through Process, which updates
 * touches and keys and passes pointer events to the interface layer. Listeners are called after
 * the whole queue is drained, so they see the state at the end of the batch, not at the moment of
 * their event.
 */
#include "engine/input/InputSystem.h"

#include "engine/scene/Log.h"

#include <utility>

namespace engine {

void InputSystem::QueuePointerDown(int finger, glm::vec2 position) {
    QueuePointer(PointerPhase::Down, finger, position, 0.0f);
}

void InputSystem::QueuePointerMove(int finger, glm::vec2 position) {
    QueuePointer(PointerPhase::Move, finger, position, 0.0f);
}

void InputSystem::QueuePointerUp(int finger, glm::vec2 position) {
    QueuePointer(PointerPhase::Up, finger, position, 0.0f);
}

// Wheel events carry finger 0 but never touch its state, so scrolling does not change
// PointerPosition.
void InputSystem::QueueWheel(glm::vec2 position, float notches) {
    QueuePointer(PointerPhase::Wheel, 0, position, notches);
}

void InputSystem::QueueKeyDown(Key key) {
    QueueKey(EventKind::KeyDown, key);
}

void InputSystem::QueueKeyUp(Key key) {
    QueueKey(EventKind::KeyUp, key);
}

void InputSystem::QueuePointer(PointerPhase phase, int finger, glm::vec2 position, float notches) {
    Event event;
    event.kind = EventKind::Pointer;
    event.pointer = PointerEvent{phase, finger, position, notches};
    queue_.push_back(event);
}

void InputSystem::QueueKey(EventKind kind, Key key) {
    Event event;
    event.kind = kind;
    event.key = key;
    queue_.push_back(event);
}

ListenerId InputSystem::AddFingerDownListener(FingerDownListener listener) {
    return fingerDownListeners_.Add(std::move(listener));
}

bool InputSystem::RemoveFingerDownListener(ListenerId id) {
    return fingerDownListeners_.Remove(id);
}

ListenerId InputSystem::AddKeyDownListener(KeyDownListener listener) {
    return keyDownListeners_.Add(std::move(listener));
}

bool InputSystem::RemoveKeyDownListener(ListenerId id) {
    return keyDownListeners_.Remove(id);
}

// IsKnown has to come first: bitset::test throws for an index outside the set.
bool InputSystem::GetKeyDown(Key key) const {
    return IsKnown(key) && pressedThisFrame_.test(static_cast<std::size_t>(key));
}

bool InputSystem::GetKey(Key key) const {
    return IsKnown(key) && held_.test(static_cast<std::size_t>(key));
}

// Uses find because operator[] would add an entry; the result is (0, 0) until finger 0 has sent a
// down, move or up.
glm::vec2 InputSystem::PointerPosition() const {
    const auto found = touches_.find(0);
    return found != touches_.end() ? found->second.position : glm::vec2(0.0f);
}

bool InputSystem::IsPointerHeld() const {
    const auto found = touches_.find(0);
    return found != touches_.end() && found->second.down;
}

bool InputSystem::SetScreenSize(glm::ivec2 pixels) {
    if (pixels.x < 1 || pixels.y < 1) {
        Log::Warning("Screen size {0} x {1} refused; it stays {2} x {3}.", pixels.x, pixels.y, screenSize_.x,
                     screenSize_.y);
        return false;
    }
    screenSize_ = pixels;
    return true;
}

bool InputSystem::IsOverInterface(glm::vec2 screenPosition) const {
    return layer_ != nullptr && layer_->IsOverInterface(screenPosition);
}

void InputSystem::OnFrameStage(FrameStage stage) {
    if (stage != FrameStage::Input) {
        return;
    }
    // Cleared here and not at the end of the frame, so a press stays visible to every later stage
    // until the next input stage.
    pressedThisFrame_.reset();
    pressedInOrder_.clear();
    std::vector<Event> events;
    // Swapping leaves queue_ empty for events queued during processing; appending to the vector
    // being walked could invalidate the loop.
    events.swap(queue_);
    for (const Event& event : events) {
        Process(event);
    }

    std::vector<Finger> reports;
    reports.swap(downReports_);
    // The indices point into the list just swapped out. A finger still held would otherwise write
    // into the new, empty downReports_ on its next move.
    for (auto& [finger, touch] : touches_) {
        touch.report = noReport;
    }
    for (Finger& finger : reports) {
        // Asked right before this finger's listeners run, so a change to the interface made by an
        // earlier finger's listener counts.
        finger.isOverInterface = IsOverInterface(finger.screenPosition);
        fingerDownListeners_.Call(finger);
    }
    for (const Key key : pressedInOrder_) {
        keyDownListeners_.Call(key);
    }
}

void InputSystem::Process(const Event& event) {
    switch (event.kind) {
    case EventKind::Pointer:
        ProcessPointer(event.pointer);
        break;
    case EventKind::KeyDown:
        // Down, up, down within one frame lists the key twice, so its listeners hear two presses,
        // while GetKeyDown is simply true.
        if (IsKnown(event.key) && !held_.test(static_cast<std::size_t>(event.key))) {
            held_.set(static_cast<std::size_t>(event.key));
            pressedThisFrame_.set(static_cast<std::size_t>(event.key));
            pressedInOrder_.push_back(event.key);
        }
        break;
    case EventKind::KeyUp:
        if (IsKnown(event.key)) {
            // Only the held bit is cleared: a key pressed and released in one frame still answers
            // true to GetKeyDown, but false to GetKey.
            held_.reset(static_cast<std::size_t>(event.key));
        }
        break;
    }
}

void InputSystem::ProcessPointer(const PointerEvent& event) {
    if (event.phase != PointerPhase::Wheel) {
        // Creates the entry on first sight, even for a move without a press, so a hovering mouse
        // has a position too.
        Touch& touch = touches_[event.finger];
        touch.position = event.position;
        switch (event.phase) {
        case PointerPhase::Down: {
            touch.down = true;
            Finger report;
            report.index = event.finger;
            report.screenPosition = event.position;
            report.startPosition = event.position;
            report.startedOverInterface = IsOverInterface(event.position);
            // Taken before the push, so it is the new report's index: 0 for the frame's first
            // press, 1 for the second. An index survives the vector growing, where a pointer might
            // not.
            touch.report = downReports_.size();
            downReports_.push_back(report);
            break;
        }
        case PointerPhase::Move:
        case PointerPhase::Up:
            // Only screenPosition follows the finger: down at (10, 10) and a move to (50, 10)
            // leave startPosition at (10, 10).
            if (touch.down && touch.report != noReport) {
                downReports_[touch.report].screenPosition = event.position;
            }
            if (event.phase == PointerPhase::Up) {
                touch.down = false;
                // Detaches the report, so hovering after the release cannot shift it, and another
                // press in the same frame gets its own.
                touch.report = noReport;
            }
            break;
        case PointerPhase::Wheel:
            break;
        }
    }
    // Runs after the touch is updated and startedOverInterface is taken, so whatever the layer
    // does with a press cannot change that answer.
    if (layer_ != nullptr) {
        layer_->OnPointerEvent(event);
    }
}

} // namespace engine
