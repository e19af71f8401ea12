// A play button that only announces its click on OnClicked; nothing in the game listens to it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/Channels.h"

namespace engine {
class Button;
}

namespace KV::UI {

class StartPlayingButton : public engine::Behaviour, public StartPlayingButtonEvents {
public:
    // Raises OnClicked when somebody listens.
    void OnClick();

protected:
    // Finds the on-screen button on the same object and listens to its clicks.
    void Awake() override;

private:
    engine::Button* _button = nullptr;
};

} // namespace KV::UI
