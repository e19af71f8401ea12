/*
 * Raises Clicked for each click and keeps no paused state.
 */
#include "game/ui/PauseButton.h"

void PauseButton::OnButtonClick() {
    Clicked.Raise();
}
