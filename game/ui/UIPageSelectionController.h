// Moves the tab highlight: when a tab button is clicked it highlights that one and returns every
// other tab button found on its object and below it to the plain look.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <vector>

class UIPageSelector;

class UIPageSelectionController : public engine::Behaviour {
public:
    void ClickedPageSelector(UIPageSelector* pageSelector);

    // The tab buttons, in hierarchy order.
    std::vector<UIPageSelector*> PageSelectors() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<UIPageSelector>> _pageSelectors;

    Subscriptions _subscriptions;
};
