#include "game/ui/EndGameRestartButton.h"

void EndGameRestartButton::OnButtonClick() {
    if (Clicked.HasListeners()) {
        Clicked.Raise();
    }
}
