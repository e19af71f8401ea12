#include "game/ui/PauseButton.h"

void PauseButton::OnButtonClick() {
    if (Clicked.HasListeners()) {
        Clicked.Raise();
    }
}
