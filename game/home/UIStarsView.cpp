/*
 * Passes one star count along the row, turning it into a lit or unlit state for each star.
 */
#include "game/home/UIStarsView.h"

#include "engine/scene/Wiring.h"
#include "game/home/UIStar.h"

#include <cstddef>

void UIStarsView::Awake() {
    engine::RequireWiring(*this, {{"starControllers", starControllers}});
}

void UIStarsView::UpdateStars(int starCount) {
    for (std::size_t i = 0; i < starControllers.size(); ++i) {
        // With starCount 2 and three stars, indexes 0 and 1 are lit and 2 is not; 0 or less lights
        // none.
        starControllers[i]->Show(static_cast<int>(i) < starCount);
    }
}

void UIStarsView::Hide() {
    for (const engine::Handle<UIStar>& star : starControllers) {
        star->Hide();
    }
}
