// Pauses the level in play, from the in-game page: the pause controller stops the game and
// shows the pause overlay.
#pragma once

#include "game/core/Channels.h"
#include "game/ui/ButtonWithCallback.h"

class PauseButton : public ButtonWithCallback, public PauseButtonEvents {
public:
    // Raises Clicked when somebody listens.
    void OnButtonClick() override;
};
