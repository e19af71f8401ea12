/*
 * Passes the engine button's click on as the page's own event; without a button it never raises
 * it.
 */
#include "game/ui/UIMultiPageInformationMenuPage.h"

#include "engine/ui/Button.h"

void UIMultiPageInformationMenuPage::Awake() {
    if (engine::Button* pageButton = button.Get()) {
        pageButton->AddClickListener([this] { _OnButtonClick(); });
    }
}

void UIMultiPageInformationMenuPage::_OnButtonClick() {
    OnButtonClick.Raise();
}
