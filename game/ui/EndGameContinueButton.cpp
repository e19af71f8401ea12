#include "game/ui/EndGameContinueButton.h"

void EndGameContinueButton::OnButtonClick() {
    if (Clicked.HasListeners()) {
        Clicked.Raise();
    }
}
