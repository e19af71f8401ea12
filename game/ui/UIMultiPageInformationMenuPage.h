// One page of the information overlay: a fade page whose button announces OnButtonClick, on
// which its overlay moves on to the next page.
#pragma once

#include "engine/scene/Handle.h"
#include "game/core/Channel.h"
#include "game/ui/UIPageFade.h"

namespace engine {
class Button;
}

class UIMultiPageInformationMenuPage : public KV::UI::UIPageFade {
public:
    engine::Handle<engine::Button> button; // moves on to the next page

    // This page's own event: its button was clicked.
    Channel<void()> OnButtonClick;

    void _OnButtonClick();

protected:
    // Listens to the page's button.
    void Awake() override;
};
