// A page that slides in and out sideways by one interface width (UIManager::Width). The home
// tabs set SlideDirection before each show or hide: a show enters from the left when the
// direction is Right (from the right otherwise), a hide leaves to the left when it is Left (to
// the right otherwise). The page accepts touches clickableAfter seconds after its slide in.
// ShowPage and HidePage are raised as an animated slide starts; immediate ones only switch the
// surface.
#pragma once

#include "game/core/Channel.h"
#include "game/ui/UIPage.h"
#include "game/utilities/Direction.h"

namespace KV::UI {

class UIPageSlide : public UIPage {
public:
    KV::Direction SlideDirection() const { return _slideDirection; }
    void SetSlideDirection(KV::Direction direction) { _slideDirection = direction; }

    // This page's own events; listeners remove their handlers when they are disabled.
    Channel<void()> ShowPage;
    Channel<void()> HidePage;

protected:
    void _ShowImplementation(bool immediate) override;
    void _HideImplementation(bool immediate) override;

private:
    KV::Direction _slideDirection = KV::Direction::Up;
};

} // namespace KV::UI
