// Plays the same level again from an end screen: the level loader reloads it.
#pragma once

#include "game/core/Channels.h"
#include "game/ui/ButtonWithCallback.h"

class EndGameRestartButton : public ButtonWithCallback, public EndGameRestartButtonEvents {
public:
    // Raises Clicked when somebody listens.
    void OnButtonClick() override;
};
