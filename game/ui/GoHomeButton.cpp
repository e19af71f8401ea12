/*
 * Announces each click through Clicked and changes no state itself.
 */
#include "game/ui/GoHomeButton.h"

void GoHomeButton::OnButtonClick() {
    Clicked.Raise();
}
