#include "game/ui/ResumeButton.h"

void ResumeButton::OnButtonClick() {
    if (Clicked.HasListeners()) {
        Clicked.Raise();
    }
}
