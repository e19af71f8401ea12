// The input system: pointer, touch and key events queued by a frontend (or a test) and
// processed in order at the input stage, first thing in each frame. Add it to the scene before
// the interface system: `scene.AddSystem<InputSystem>()`.
//
// Pointer events carry a finger id and a position in screen pixels, origin bottom-left; the
// mouse is finger 0. While it processes the queue the system keeps each finger's state, hands
// every pointer event to the interface layer (which presses and clicks its widgets), and notes
// the fingers that went down. When the queue is done, finger-down listeners hear of each such
// finger, in the order they touched: the position it has reached by then, whether the interface
// covered it when it went down and whether it covers it now. A finger that went down and moved
// within one frame can so start over a panel and be off it by the time it is reported.
//
// Keys: GetKeyDown is true only during the frame whose input stage processed the press (so from
// the input stage through Update and the rest of that frame); GetKey while the key is held.
// A press of a key that is already held (a frontend's auto-repeat) is not a new press.
// Key-down listeners hear each new press, in the order pressed, once the queue is done and the
// finger-down listeners have been told: they hear keys in paused frames too, where nothing
// updates.
// Events queued while the queue is processed (by a listener) wait for the next frame.
#pragma once

#include "engine/input/InterfaceLayer.h"
#include "engine/input/Key.h"
#include "engine/input/ListenerList.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Scene.h"

#include <bitset>
#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <vector>

namespace engine {

class InputSystem final : public SceneSystem {
public:
    using FingerDownListener = std::function<void(const Finger&)>;
    using KeyDownListener = std::function<void(Key)>;

    static constexpr glm::ivec2 defaultScreenSize{1080, 1920}; // pixels, until a frontend tells

    InputSystem() = default;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Queued for the next input stage. Positions in pixels, origin bottom-left.
    void QueuePointerDown(int finger, glm::vec2 position);
    void QueuePointerMove(int finger, glm::vec2 position);
    void QueuePointerUp(int finger, glm::vec2 position);
    void QueueWheel(glm::vec2 position, float notches);
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);

    ListenerId AddFingerDownListener(FingerDownListener listener);
    bool RemoveFingerDownListener(ListenerId id);
    ListenerId AddKeyDownListener(KeyDownListener listener);
    bool RemoveKeyDownListener(ListenerId id);

    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;

    // The mouse (finger 0): where it was last seen and whether its button is held.
    glm::vec2 PointerPosition() const;
    bool IsPointerHeld() const;

    // The window's drawable size in pixels. A size below 1 x 1 is refused with a warning.
    bool SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 ScreenSize() const { return screenSize_; }

    // The interface that covers the scene; nullptr clears it. The system does not own it.
    void SetInterfaceLayer(InterfaceLayer* layer) { layer_ = layer; }
    InterfaceLayer* GetInterfaceLayer() const { return layer_; }
    // False when no interface layer is set.
    bool IsOverInterface(glm::vec2 screenPosition) const;

    void OnFrameStage(FrameStage stage) override;

private:
    enum class EventKind { Pointer, KeyDown, KeyUp };
    struct Event {
        EventKind kind = EventKind::Pointer;
        PointerEvent pointer;
        Key key = Key::Unknown;
    };
    struct Touch {
        glm::vec2 position{0.0f};
        bool down = false;
        std::size_t report = noReport; // the finger-down report this touch keeps up to date
    };
    static constexpr std::size_t noReport = static_cast<std::size_t>(-1);

    void QueuePointer(PointerPhase phase, int finger, glm::vec2 position, float notches);
    void QueueKey(EventKind kind, Key key);
    void Process(const Event& event);
    void ProcessPointer(const PointerEvent& event);
    static bool IsKnown(Key key) { return static_cast<std::size_t>(key) < keyCount; }

    std::vector<Event> queue_;
    std::map<int, Touch> touches_;
    std::vector<Finger> downReports_;
    std::bitset<keyCount> held_;
    std::bitset<keyCount> pressedThisFrame_;
    std::vector<Key> pressedInOrder_; // this frame's new presses
    ListenerList<const Finger&> fingerDownListeners_;
    ListenerList<Key> keyDownListeners_;
    glm::ivec2 screenSize_ = defaultScreenSize;
    InterfaceLayer* layer_ = nullptr;
};

} // namespace engine
