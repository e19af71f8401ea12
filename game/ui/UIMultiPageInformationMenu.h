// An information overlay of several pages shown one at a time: the O key opens it on its first
// page, each page's button moves on to the next, and after the last page's button every page
// fades out and so does the overlay. Opening it again starts over at the first page.
#pragma once

#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"
#include "game/ui/UIPageFade.h"

#include <vector>

class UIMultiPageInformationMenuPage;

class UIMultiPageInformationMenu : public KV::UI::UIPageFade {
public:
    // Shows the page at the current index and hides the others, with fades.
    void ShowCurrentPage();
    void OnPageButtonClick();

    int PageIndex() const { return _pageIndex; }
    std::vector<UIMultiPageInformationMenuPage*> Pages() const;

protected:
    // Initialises itself and its pages, hides them all at once and listens to the page buttons.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void _ShowImplementation(bool immediate) override;

private:
    std::vector<engine::Handle<UIMultiPageInformationMenuPage>> _pages;
    // Made at Awake and kept until the menu goes: the pages' button clicks.
    Subscriptions _subscriptions;
    int _pageIndex = 0;
};
