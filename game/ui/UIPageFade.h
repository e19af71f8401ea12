// A page that fades as a whole. Shown with animation it is drawn at once but deaf to touches:
// it waits delayBeforeShowing, fades in over TransitionTime and accepts touches clickableAfter
// later (0.75 s after the show at the default timings). Hidden with animation it turns deaf at
// once, fades out over TransitionTime and then switches its surface off. A running transition
// is never stopped by the next one: both run to their ends.
#pragma once

#include "game/ui/UIPage.h"

namespace KV::UI {

class UIPageFade : public UIPage {
protected:
    void _ShowImplementation(bool immediate) override;
    void _HideImplementation(bool immediate) override;
};

} // namespace KV::UI
