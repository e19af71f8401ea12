// Goes on with a paused level, from the pause overlay (its Resume button, and the veil around
// its panel): the pause controller sets the game going again and hides the overlay.
#pragma once

#include "game/core/Channels.h"
#include "game/ui/ButtonWithCallback.h"

class ResumeButton : public ButtonWithCallback, public ResumeButtonEvents {
public:
    // Raises Clicked when somebody listens.
    void OnButtonClick() override;
};
