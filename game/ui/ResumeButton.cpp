/*
 * Raises Clicked for each click, whether or not anything is paused.
 */
#include "game/ui/ResumeButton.h"

void ResumeButton::OnButtonClick() {
    Clicked.Raise();
}
