// The home screen's level list: one item per level, shown by a recycling list, last level at the
// top, with a play button under it that reads "Play level N" for the selected level and starts
// it. Each time the game comes home the list refreshes its cells (new unlocks, new stars) and
// focuses the level to play next: the one after the level loaded last when that level was won,
// that level itself otherwise (after a loss or a return home during play).
//
// The selector is the data source of its list. The scene assembly sets the fields on an
// inactive object, registers the cell template on the list, then activates the object: creation
// hooks the play button, and before the first frame the selector builds its items, unlocks the
// first level and fills the list.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RecyclingListDataSource.h"
#include "game/core/Channels.h"
#include "game/core/GameState.h"
#include "game/core/Subscriptions.h"

#include <memory>
#include <string>
#include <vector>

class ButtonWithText;
class HomeCellData;
class HomeCellView;
class LevelDataContainer;

namespace engine {
class RecyclingList;
}

class HomeLevelSelector : public engine::Behaviour,
                          public engine::RecyclingListDataSource,
                          public HomeLevelSelectorEvents {
public:
    HomeLevelSelector() = default;

    // Length of every cell along the list, units.
    float cellSize = 300.0f;
    // Set in the scene. The levels in the same order as the level loader's main list: the
    // focus compares places in the two lists.
    const LevelDataContainer* uniqueLevels = nullptr;
    engine::Handle<engine::RecyclingList> scroller;
    engine::Handle<ButtonWithText> playButton;
    // The list's cell template whose views are HomeCellViews.
    std::string homeCellViewTemplate;

    // The selected item, nullptr for none. Setting nullptr or the current selection does
    // nothing; otherwise the old one is deselected, the new one selected and the play button
    // follows.
    HomeCellData* Selection() const { return _selection.get(); }
    void SetSelection(std::shared_ptr<HomeCellData> selection);

    // The items in list order: item k shows level Count - 1 - k.
    const std::vector<std::shared_ptr<HomeCellData>>& ReverseData() const { return _reverseData; }
    bool DidClearLevel() const { return _didClearLevel; }

    // Makes the items anew from uniqueLevels and reloads the list at its start. The selection
    // is kept, even when it is an item of the list this replaces.
    void Reload();
    // Refreshes the cells in view, then jumps to the level to play next and selects it.
    void UpdateView();
    // Clickable with "Play level N" with a selection; not clickable with "Select a level"
    // without one.
    void UpdatePlayButton();
    void OnSelectionChanged();

    // What the list asks of its data source.
    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::CellView* GetCellView(engine::RecyclingList& list, int dataIndex) override;

    void OnPlayButtonClick();
    // A cell view was clicked: its item becomes the only selected one. nullptr clears the
    // selection and nothing else.
    void OnCellViewSelected(HomeCellView* cellView);
    void OnLoadLevelData(const LevelData* levelData);
    void OnLevelCleared(const LevelData* levelData, LevelController* levelController);
    void OnGameStateChanged(GameState gameState);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<HomeCellData> _selection;
    std::vector<std::shared_ptr<HomeCellData>> _reverseData;
    bool _didClearLevel = false;

    engine::ListenerId _playListener{};
    bool _started = false;
    // Home was entered before the start step built the list: the view follows at its end.
    bool _homeBeforeStart = false;

    Subscriptions _subscriptions;
};
