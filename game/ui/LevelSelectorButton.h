// A button that announces an index offset on OnClick with each click; nothing in the game
// listens to it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/Channels.h"

namespace engine {
class Button;
}

class LevelSelectorButton : public engine::Behaviour, public LevelSelectorButtonEvents {
public:
    int indexOffset = 1; // passed unchanged, negative values included

    // Raises OnClick with indexOffset when somebody listens.
    void OnClickButton();

protected:
    // Finds the on-screen button on the same object and listens to its clicks.
    void Awake() override;

private:
    engine::Button* _button = nullptr;
};
