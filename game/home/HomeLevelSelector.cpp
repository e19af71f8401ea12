/*
 * Feeds the home screen's level list, tracks the selected item and raises ClickedPlayButton with
 * its level. A click travels from a cell view to OnCellViewSelected, which sets the items' flags
 * and calls SetSelection; each flag change goes back through the item's SelectedChanged channel to
 * the view showing it. A position in _reverseData is the item's DataIndex, and both the list
 * callbacks and the click handling rely on that. A change to Home runs UpdateView, which needs the
 * items that Start builds.
 */
#include "game/home/HomeLevelSelector.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "game/home/HomeCellData.h"
#include "game/home/HomeCellView.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/ButtonWithText.h"

#include <cstddef>
#include <string>
#include <utility>

void HomeLevelSelector::Awake() {
    if (!engine::RequireWiring(
            *this, {{"uniqueLevels", uniqueLevels}, {"scroller", scroller}, {"playButton", playButton}})) {
        return;
    }
    _playListener = playButton->AddClickListener([this] { OnPlayButtonClick(); });
}

void HomeLevelSelector::Start() {
    scroller->SetDataSource(this);
    // Unlocked before Reload, so that the first cell is already drawn open.
    if (const LevelData* first = uniqueLevels->GetLevelData(0)) {
        first->SetUnlocked(true);
    }
    OnCellViewSelected(nullptr);
    Reload();
    _started = true;
    // Carries out the focus that OnGameStateChanged put off because Home was announced before the
    // items existed.
    if (_homeBeforeStart) {
        _homeBeforeStart = false;
        UpdateView();
    }
}

void HomeLevelSelector::OnEnable() {
    _subscriptions.Add(GameManagerEvents::GameStateChanged, this, &HomeLevelSelector::OnGameStateChanged);
    _subscriptions.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &HomeLevelSelector::OnLoadLevelData);
    _subscriptions.Add(LevelControllerEvents::LevelCleared, this, &HomeLevelSelector::OnLevelCleared);
}

void HomeLevelSelector::OnDisable() {
    _subscriptions.RemoveAll();
}

void HomeLevelSelector::OnDestroy() {
    // The button and the list may be gone first when the home page is torn down.
    if (ButtonWithText* button = playButton.Get()) {
        button->RemoveClickListener(_playListener);
    }
    // Detaches only itself: a data source set by someone else in the meantime stays.
    if (engine::RecyclingList* list = scroller.Get(); list != nullptr && list->DataSource() == this) {
        list->SetDataSource(nullptr);
    }
    // Views share ownership of the items, which can therefore outlive the selector; clearing the
    // channels drops the handlers still on them.
    for (const std::shared_ptr<HomeCellData>& item : _reverseData) {
        item->SelectedChanged.Clear();
    }
}

void HomeLevelSelector::Reload() {
    // Old items may live on in the views that show them, so their handlers are dropped before the
    // list is replaced.
    for (const std::shared_ptr<HomeCellData>& item : _reverseData) {
        item->SelectedChanged.Clear();
    }
    const int count = uniqueLevels->Count();
    std::vector<std::shared_ptr<HomeCellData>> items;
    items.reserve(static_cast<std::size_t>(count));
    // The last level first: filled from the back, so that a long list costs no more than its length.
    for (int n = count - 1; n >= 0; --n) {
        // With 10 levels, level 9 is pushed first and gets data index 0, and level 0 comes last
        // with data index 9.
        items.push_back(std::make_shared<HomeCellData>(uniqueLevels->GetLevelData(n), n, count - 1 - n));
    }
    // In place before ReloadData, because GetCellView takes its items from _reverseData.
    _reverseData = std::move(items);
    scroller->ReloadData(0.0f);
}

int HomeLevelSelector::GetNumberOfCells(engine::RecyclingList& /*list*/) {
    return uniqueLevels->Count();
}

float HomeLevelSelector::GetCellViewSize(engine::RecyclingList& /*list*/, int /*dataIndex*/) {
    return cellSize;
}

engine::CellView* HomeLevelSelector::GetCellView(engine::RecyclingList& list, int dataIndex) {
    // The cast gives null both when the list has no view to offer and when the view is of another
    // type.
    auto* view = dynamic_cast<HomeCellView*>(list.GetCellView(homeCellViewTemplate));
    if (view == nullptr) {
        engine::Log::Error("The level list has no HomeCellView of template {0} to show item {1}.",
                           homeCellViewTemplate, dataIndex);
        return nullptr;
    }
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= _reverseData.size()) {
        engine::Log::Error("The level list asked for item {0}, but the selector has {1} items.", dataIndex,
                           _reverseData.size());
        return nullptr;
    }
    // The view may outlive the selector; a click then reaches nobody.
    view->Selected = [self = Object().GetHandle(this)](HomeCellView* cellView) {
        if (HomeLevelSelector* selector = self.Get()) {
            selector->OnCellViewSelected(cellView);
        }
    };
    view->SetData(_reverseData[static_cast<std::size_t>(dataIndex)]);
    return view;
}

void HomeLevelSelector::SetSelection(std::shared_ptr<HomeCellData> selection) {
    // Selecting the current item again ends here, without touching the play button.
    if (!selection || selection == _selection) {
        return;
    }
    // After a click the old item may already be deselected by the loop in OnCellViewSelected, if
    // it stands before the clicked one.
    if (_selection && _selection->Selected()) {
        _selection->SetSelected(false);
    }
    _selection = std::move(selection);
    // Already true after a click; UpdateView relies on this line to set it.
    if (!_selection->Selected()) {
        _selection->SetSelected(true);
    }
    UpdatePlayButton();
}

void HomeLevelSelector::OnCellViewSelected(HomeCellView* cellView) {
    // A null view forgets the selection but leaves the items' flags as they are.
    if (cellView == nullptr) {
        _selection.reset();
        return;
    }
    const int clicked = cellView->DataIndex();
    // Runs on past the clicked item, so that no other item keeps its flag.
    for (std::size_t k = 0; k < _reverseData.size(); ++k) {
        const std::shared_ptr<HomeCellData>& item = _reverseData[k];
        if (static_cast<int>(k) == clicked) {
            item->SetSelected(true);
            SetSelection(item);
        } else if (item->Selected()) {
            item->SetSelected(false);
        }
    }
}

void HomeLevelSelector::OnSelectionChanged() {
    UpdatePlayButton();
}

void HomeLevelSelector::UpdatePlayButton() {
    playButton->SetInteractable(_selection != nullptr);
    if (engine::Text* caption = playButton->Text()) {
        // Uses the same number, counted from 0, that the cell shows: LevelIndex 3 gives "Play
        // level 3".
        caption->SetText(_selection ? "Play level " + std::to_string(_selection->LevelIndex)
                                    : "Select a level");
    }
}

void HomeLevelSelector::OnPlayButtonClick() {
    if (_selection) {
        ClickedPlayButton.Raise(_selection->LevelData);
    }
}

void HomeLevelSelector::UpdateView() {
    // Cells read the lock and the stars only when drawn, so the visible ones are redrawn to show
    // progress made since.
    scroller->RefreshActiveCellViews();
    // If the last loaded index is 4, the focus goes to level 5 after a win and stays on level 4
    // otherwise.
    const int target = KV::LevelManagement::LevelLoader::LastLoadedLevelIndex() + (_didClearLevel ? 1 : 0);
    for (const std::shared_ptr<HomeCellData>& item : _reverseData) {
        if (item->LevelIndex == target) {
            scroller->JumpToDataIndex(item->DataIndex);
            SetSelection(item);
            // Needed besides SetSelection, which returns early when the target is already
            // selected.
            UpdatePlayButton();
            return;
        }
    }
    engine::Log::Error("Couldn't find a HomeCellData to focus on.");
}

void HomeLevelSelector::OnGameStateChanged(GameState gameState) {
    if (gameState != GameState::Home) {
        return;
    }
    if (!_started) {
        _homeBeforeStart = true; // the list is not built yet
        return;
    }
    UpdateView();
}

void HomeLevelSelector::OnLoadLevelData(const LevelData* /*levelData*/) {
    // Without this reset, an earlier win would move the focus one level too far after a later
    // level is lost or left.
    _didClearLevel = false;
}

void HomeLevelSelector::OnLevelCleared(const LevelData* /*levelData*/, LevelController* /*levelController*/) {
    // Kept until the next level load, because UpdateView reads it only when the game goes Home.
    _didClearLevel = true;
}
