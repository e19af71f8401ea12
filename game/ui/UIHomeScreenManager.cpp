/*
 * Switches between the home screen's sliding pages when a page selector is clicked. Awake collects
 * the active pages and hides all but the default; SwitchPage then slides the old page out and the
 * new one in, and announces the new one on PageSelected. The order of the collected pages decides
 * the direction of the slide.
 */
#include "game/ui/UIHomeScreenManager.h"

#include "engine/tween/TweenSystem.h"
#include "game/ui/ActiveChildren.h"
#include "game/ui/UIPageSelector.h"
#include "game/ui/UIPageSlide.h"

namespace KV::Scripts::UI {

using KV::UI::UIPageSlide;

void UIHomeScreenManager::Awake() {
    _currentPage = defaultPage;
    _pages = KV::UI::ActiveChildHandles<UIPageSlide>(Object());
    for (const auto& handle : _pages) {
        UIPageSlide* page = handle.Get();
        page->Initialize();
        if (page != CurrentPage()) {
            page->Hide(true);
        }
    }
    PageSelected.Raise(CurrentPage());
}

void UIHomeScreenManager::OnEnable() {
    _subscriptions.Add(UIPageSelector::ButtonClicked, this, &UIHomeScreenManager::ClickedPageSelector);
}

void UIHomeScreenManager::OnDisable() {
    _subscriptions.RemoveAll();
}

void UIHomeScreenManager::OnDestroy() {
    // The flag is shared rather than held per object, so it would otherwise outlive a manager
    // destroyed in mid-slide.
    inAnimation = false;
}

std::vector<UIPageSlide*> UIHomeScreenManager::Pages() const {
    std::vector<UIPageSlide*> pages;
    for (const auto& handle : _pages) {
        if (UIPageSlide* page = handle.Get()) {
            pages.push_back(page);
        }
    }
    return pages;
}

int UIHomeScreenManager::IndexOf(const UIPageSlide* page) const {
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (page != nullptr && _pages[i].Get() == page) {
            return static_cast<int>(i);
        }
    }
    // Null and pages outside the list give -1, which sorts before every real page.
    return -1;
}

void UIHomeScreenManager::ClickedPageSelector(UIPageSelector* pageSelector) {
    SwitchPage(pageSelector->CorrespondingPage());
}

void UIHomeScreenManager::SwitchPage(UIPageSlide* page) {
    UIPageSlide* current = CurrentPage();
    if (page == current) {
        return;
    }
    // Both pages slide the same way: from index 0 to 2 is Left, from 2 to 0 is Right.
    const KV::Direction direction =
        IndexOf(current) < IndexOf(page) ? KV::Direction::Left : KV::Direction::Right;
    if (current != nullptr) {
        current->SetSlideDirection(direction);
        current->Hide(false);
    }
    // Stored before PageSelected is raised, so listeners that ask for the current page get the new
    // one.
    _currentPage = page != nullptr ? page->Object().GetHandle(page) : engine::Handle<UIPageSlide>();
    if (page != nullptr) {
        page->SetSlideDirection(direction);
        page->Show(false);
    }
    inAnimation = true;
    if (auto* tweens = GetScene().GetSystem<engine::TweenSystem>()) {
        engine::Sequence wait = tweens->CreateSequence();
        wait.SetLink(Object());
        // The flag is cleared once the new page's transition time has passed.
        wait.AppendInterval(page != nullptr ? page->TransitionTime() : 0.0f);
        wait.AppendCallback([] { inAnimation = false; });
    }
    PageSelected.Raise(page);
}

} // namespace KV::Scripts::UI
