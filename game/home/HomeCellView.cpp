/*
 * Draws one level item and passes clicks on to the Selected callback. SetData swaps the item and
 * its subscription, then RefreshCellView pulls everything from it; after that only the highlight
 * is pushed, through SelectedChanged. Awake must have registered the click before OnDestroy takes
 * it back.
 */
#include "game/home/HomeCellView.h"

#include "engine/scene/Wiring.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/HomeCellData.h"
#include "game/home/UIStarsView.h"
#include "game/levels/LevelData.h"

#include <string>
#include <utility>

void HomeCellView::Awake() {
    if (!engine::RequireWiring(*this, {{"selectButton", selectButton},
                                       {"selfImage", selfImage},
                                       {"selectedImage", selectedImage},
                                       {"lockImage", lockImage},
                                       {"levelNumberText", levelNumberText},
                                       {"starsView", starsView}})) {
        return;
    }
    _clickListener = selectButton->AddClickListener([this] { OnButtonClick(); });
}

void HomeCellView::OnDestroy() {
    _subscriptions.RemoveAll();
    // The button may be gone first when the whole list is torn down.
    if (engine::Button* button = selectButton.Get()) {
        button->RemoveClickListener(_clickListener);
    }
}

void HomeCellView::SetData(std::shared_ptr<HomeCellData> data) {
    // Leaves the data shown so far first, so that the view hears one data, once, however often
    // it showed it.
    _subscriptions.RemoveAll();
    // Shared ownership keeps the item alive while this view shows it, even after the selector has
    // replaced its list.
    _data = std::move(data);
    if (_data) {
        _subscriptions.Add(_data->SelectedChanged, this, &HomeCellView::SelectedChanged);
    }
    RefreshCellView();
}

void HomeCellView::RefreshCellView() {
    if (!_data) {
        return;
    }
    const LevelData* level = _data->LevelData;
    // A missing level counts as locked, so level is not null wherever unlocked is true below.
    const bool unlocked = level != nullptr && level->Unlocked();
    selectButton->SetInteractable(unlocked);
    lockImage->SetEnabled(!unlocked);
    levelNumberText->SetEnabled(unlocked);
    if (unlocked) {
        levelNumberText->SetText(std::to_string(_data->LevelIndex));
        starsView->UpdateStars(level->StarCount());
    } else {
        // A reused view would otherwise keep the stars of the item it showed before.
        starsView->Hide();
    }
    // The channel reports only changes, so the flag the item already has must be applied here by
    // hand.
    SelectedChanged(_data->Selected());
}

void HomeCellView::SelectedChanged(bool selected) {
    selectedImage->SetEnabled(selected);
    selfImage->SetPicture(selected ? selectedSprite : unselectedSprite);
}

void HomeCellView::OnButtonClick() {
    if (Selected) {
        Selected(this);
    }
}

void HomeCellView::FakeClick() {
    OnButtonClick();
}
