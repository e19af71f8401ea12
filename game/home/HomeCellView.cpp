#include "game/home/HomeCellView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/HomeCellData.h"
#include "game/home/UIStarsView.h"
#include "game/levels/LevelData.h"

#include <string>
#include <utility>

void HomeCellView::Awake() {
    if (engine::Button* button = selectButton.Get()) {
        _clickListener = button->AddClickListener([this] { OnButtonClick(); });
    }
}

void HomeCellView::OnDestroy() {
    _subscriptions.RemoveAll();
    if (engine::Button* button = selectButton.Get()) {
        button->RemoveClickListener(_clickListener);
    }
}

void HomeCellView::SetData(std::shared_ptr<HomeCellData> data) {
    // Leaves the data shown so far first, so that the view hears one data, once, however often
    // it showed it.
    _subscriptions.RemoveAll();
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
    const bool unlocked = level != nullptr && level->Unlocked();
    if (engine::Button* button = selectButton.Get()) {
        button->SetInteractable(unlocked);
    }
    if (engine::Image* lock = lockImage.Get()) {
        lock->SetEnabled(!unlocked);
    }
    if (engine::Text* number = levelNumberText.Get()) {
        number->SetEnabled(unlocked);
        if (unlocked) {
            number->SetText(std::to_string(_data->LevelIndex));
        }
    }
    if (UIStarsView* stars = starsView.Get()) {
        if (unlocked) {
            stars->UpdateStars(level->StarCount());
        } else {
            stars->Hide();
        }
    }
    SelectedChanged(_data->Selected());
}

void HomeCellView::SelectedChanged(bool selected) {
    if (engine::Image* highlight = selectedImage.Get()) {
        highlight->SetEnabled(selected);
    }
    if (engine::Image* background = selfImage.Get()) {
        background->SetPicture(selected ? selectedSprite : unselectedSprite);
    }
}

void HomeCellView::OnButtonClick() {
    if (Selected) {
        Selected(this);
    }
}

void HomeCellView::FakeClick() {
    OnButtonClick();
}
