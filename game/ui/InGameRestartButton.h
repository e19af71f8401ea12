// Restarts the level being played, from the in-game page: the level loader reloads it.
#pragma once

#include "game/core/Channels.h"
#include "game/ui/ButtonWithCallback.h"

namespace KV::Scripts::UI::Buttons {

class InGameRestartButton : public ButtonWithCallback, public InGameRestartButtonEvents {
public:
    // Raises Clicked when somebody listens.
    void OnButtonClick() override;
};

} // namespace KV::Scripts::UI::Buttons
