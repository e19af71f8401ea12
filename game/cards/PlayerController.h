// Turns a finger touching the screen into a tap on the card under it. A tap is decided when the
// finger goes down: it counts only while the game is in play (InGame) and when the finger is
// not over the interface, neither where it went down nor where it is now. The ray goes from the
// game camera through the finger; the first volume it meets decides: a card is Clicked,
// anything else ends the tap. There is no front-row rule: any card the ray meets first is
// tapped, and a flying card has its tap volume off, so the ray passes through it.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"

class Item;

namespace engine {
class InputSystem;
struct Finger;
} // namespace engine

class PlayerController : public engine::Behaviour {
public:
    PlayerController() = default;

    void OnFingerDown(const engine::Finger& finger);
    // Taps a card without a finger; nothing in the game calls it.
    void ClickedCard(Item& card);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::InputSystem* input_ = nullptr;
    engine::ListenerId listener_ = 0;
};
