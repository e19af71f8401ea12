/*
 * The click becomes a Clicked event; nothing is restarted here.
 */
#include "game/ui/InGameRestartButton.h"

namespace KV::Scripts::UI::Buttons {

void InGameRestartButton::OnButtonClick() {
    Clicked.Raise();
}

} // namespace KV::Scripts::UI::Buttons
