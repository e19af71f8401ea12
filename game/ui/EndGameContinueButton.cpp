/*
 * Passes the click on by raising Clicked, without any argument.
 */
#include "game/ui/EndGameContinueButton.h"

void EndGameContinueButton::OnButtonClick() {
    Clicked.Raise();
}
