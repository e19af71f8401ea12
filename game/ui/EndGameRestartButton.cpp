/*
 * A click ends here as one Clicked event without data.
 */
#include "game/ui/EndGameRestartButton.h"

void EndGameRestartButton::OnButtonClick() {
    Clicked.Raise();
}
