/*
 * Keeps at most one of its collected tab buttons highlighted after a click. Awake collects them
 * once, and while enabled it hears ButtonClicked from any selector and passes each of its own a
 * yes or no through SetSelected.
 */
#include "game/ui/UIPageSelectionController.h"

#include "game/ui/ActiveChildren.h"
#include "game/ui/UIPageSelector.h"

void UIPageSelectionController::Awake() {
    _pageSelectors = KV::UI::ActiveChildHandles<UIPageSelector>(Object());
}

void UIPageSelectionController::OnEnable() {
    _subscriptions.Add(UIPageSelector::ButtonClicked, this, &UIPageSelectionController::ClickedPageSelector);
}

void UIPageSelectionController::OnDisable() {
    _subscriptions.RemoveAll();
}

void UIPageSelectionController::ClickedPageSelector(UIPageSelector* pageSelector) {
    for (const auto& handle : _pageSelectors) {
        if (UIPageSelector* selector = handle.Get()) {
            // SetSelected ignores a value it already has, so only the button losing the highlight
            // and the one gaining it animate. A button from outside the list clears them all.
            selector->SetSelected(selector == pageSelector);
        }
    }
}

std::vector<UIPageSelector*> UIPageSelectionController::PageSelectors() const {
    std::vector<UIPageSelector*> selectors;
    for (const auto& handle : _pageSelectors) {
        if (UIPageSelector* selector = handle.Get()) {
            selectors.push_back(selector);
        }
    }
    return selectors;
}
