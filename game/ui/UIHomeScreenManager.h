// The home screen's tabs: owns the tab pages found on its object and below it (their order
// decides which way a switch slides), shows the default tab at start and slides from the
// current tab to the one a tab button asks for. While a switch animates (the new page's
// TransitionTime) tab clicks are dropped. Announces every new current tab on PageSelected.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <vector>

namespace KV::UI {
class UIPageSlide;
}

namespace KV::Scripts::UI {

class UIHomeScreenManager : public engine::Behaviour, public UIHomeScreenManagerEvents {
public:
    engine::Handle<KV::UI::UIPageSlide> defaultPage; // the tab shown at start

    // True from a switch until the new page's TransitionTime has passed.
    static bool InAnimation() { return inAnimation; }
    static void SetInAnimation(bool value) { inAnimation = value; }
    // The tab shown last; nullptr when none.
    KV::UI::UIPageSlide* CurrentPage() const { return _currentPage.Get(); }
    // The tab pages, in hierarchy order.
    std::vector<KV::UI::UIPageSlide*> Pages() const;

    // Slides from the current tab to `page`; nothing when it is the current one already.
    void SwitchPage(KV::UI::UIPageSlide* page);
    void ClickedPageSelector(UIPageSelector* pageSelector);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Nothing is left to end a switch that was animating: tab clicks count again.
    void OnDestroy() override;

private:
    int IndexOf(const KV::UI::UIPageSlide* page) const; // -1 when not a tab of this manager

    std::vector<engine::Handle<KV::UI::UIPageSlide>> _pages;
    engine::Handle<KV::UI::UIPageSlide> _currentPage;

    static inline bool inAnimation = false;

    Subscriptions _subscriptions;
};

} // namespace KV::Scripts::UI
