/*
 * Steps through the information pages by an index into the collected list. Opening the overlay
 * sets the index to 0, each page's OnButtonClick raises it by one, and ShowCurrentPage then shows
 * or hides every page to match. The overlay is itself a fade page, so its own fade and those of
 * its pages run side by side.
 */
#include "game/ui/UIMultiPageInformationMenu.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "game/ui/ActiveChildren.h"
#include "game/ui/UIMultiPageInformationMenuPage.h"

#include <cstddef>

void UIMultiPageInformationMenu::Awake() {
    Initialize();
    _pages = KV::UI::ActiveChildHandles<UIMultiPageInformationMenuPage>(Object());
    for (const auto& handle : _pages) {
        UIMultiPageInformationMenuPage* page = handle.Get();
        // Each page has to be initialised before it can be hidden, as the overlay itself was at
        // the top of this method.
        page->Initialize();
        page->Hide(true);
        _subscriptions.Add(page->OnButtonClick, this, &UIMultiPageInformationMenu::OnPageButtonClick);
    }
    Hide(true);
}

void UIMultiPageInformationMenu::OnDestroy() {
    _subscriptions.RemoveAll();
}

void UIMultiPageInformationMenu::Update() {
    const auto* input = GetScene().GetSystem<engine::InputSystem>();
    if (input != nullptr && input->GetKeyDown(engine::Key::O)) {
        Show(false);
    }
}

void UIMultiPageInformationMenu::_ShowImplementation(bool immediate) {
    UIPageFade::_ShowImplementation(immediate);
    // Reset before ShowCurrentPage reads it, so a reopened overlay does not resume where it was
    // left.
    _pageIndex = 0;
    ShowCurrentPage();
}

void UIMultiPageInformationMenu::ShowCurrentPage() {
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        UIMultiPageInformationMenuPage* page = _pages[i].Get();
        // A vanished page keeps its slot, so the positions of the others still match the index.
        if (page == nullptr) {
            continue;
        }
        if (static_cast<int>(i) == _pageIndex) {
            page->Show(false);
        } else {
            page->Hide(false);
        }
    }
}

void UIMultiPageInformationMenu::OnPageButtonClick() {
    ++_pageIndex;
    ShowCurrentPage();
    // With three pages, the click on the last one raises the index from 2 to 3: no page matches,
    // so ShowCurrentPage hides all three, and 3 >= 3 closes the overlay.
    if (_pageIndex >= static_cast<int>(_pages.size())) {
        Hide(false);
    }
}

std::vector<UIMultiPageInformationMenuPage*> UIMultiPageInformationMenu::Pages() const {
    std::vector<UIMultiPageInformationMenuPage*> pages;
    for (const auto& handle : _pages) {
        if (UIMultiPageInformationMenuPage* page = handle.Get()) {
            pages.push_back(page);
        }
    }
    return pages;
}
