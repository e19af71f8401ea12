// The base of the command buttons: at creation it finds the on-screen button on its own object
// and has each click call OnButtonClick, which every kind of button overrides to raise its own
// channel. The buttons never call the systems that act on them.
#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

class ButtonWithCallback : public engine::Behaviour {
public:
    virtual void OnButtonClick() {}

    engine::Button* GetButton() const { return _button; }

protected:
    void Awake() override;

private:
    engine::Button* _button = nullptr;
};
