// Takes the player back to the home screen: the game manager switches to Home and the level
// controller clears the level away.
#pragma once

#include "game/core/Channels.h"
#include "game/ui/ButtonWithCallback.h"

class GoHomeButton : public ButtonWithCallback, public GoHomeButtonEvents {
public:
    // Raises Clicked when somebody listens.
    void OnButtonClick() override;
};
