#include "game/home/UIStarsView.h"

#include "game/home/UIStar.h"

#include <cstddef>

void UIStarsView::UpdateStars(int starCount) {
    for (std::size_t i = 0; i < starControllers.size(); ++i) {
        if (UIStar* star = starControllers[i].Get()) {
            star->Show(static_cast<int>(i) < starCount);
        }
    }
}

void UIStarsView::Hide() {
    for (const engine::Handle<UIStar>& controller : starControllers) {
        if (UIStar* star = controller.Get()) {
            star->Hide();
        }
    }
}
