// Goes on from an end screen: the level loader loads the level after the current one.
#pragma once

#include "game/core/Channels.h"
#include "game/ui/ButtonWithCallback.h"

class EndGameContinueButton : public ButtonWithCallback, public EndGameContinueButtonEvents {
public:
    // Raises Clicked when somebody listens.
    void OnButtonClick() override;
};
