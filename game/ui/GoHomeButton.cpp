#include "game/ui/GoHomeButton.h"

void GoHomeButton::OnButtonClick() {
    if (Clicked.HasListeners()) {
        Clicked.Raise();
    }
}
