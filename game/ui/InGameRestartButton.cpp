#include "game/ui/InGameRestartButton.h"

namespace KV::Scripts::UI::Buttons {

void InGameRestartButton::OnButtonClick() {
    if (Clicked.HasListeners()) {
        Clicked.Raise();
    }
}

} // namespace KV::Scripts::UI::Buttons
