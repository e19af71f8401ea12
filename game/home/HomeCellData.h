// One level as an item of the home screen's level list: the level, its number, its place in the
// list (which shows the last level first, so item 0 is the last level), and whether it is the
// selected one. A cell view that shows the item hears its SelectedChanged channel to move the
// highlight.
#pragma once

#include "game/core/Channel.h"

class LevelData;

class HomeCellData {
public:
    using SelectedChangedDelegate = void(bool selected);

    HomeCellData(const ::LevelData* levelData, int levelIndex, int dataIndex)
        : LevelData(levelData), LevelIndex(levelIndex), DataIndex(dataIndex) {}
    HomeCellData(const HomeCellData&) = delete;
    HomeCellData& operator=(const HomeCellData&) = delete;

    const ::LevelData* LevelData = nullptr;
    // The level's place in the level list, 0 for the first level.
    int LevelIndex = 0;
    // The item's place in the list as shown: number of levels - 1 - LevelIndex.
    int DataIndex = 0;
    // Raised with the new value when Selected changes.
    Channel<SelectedChangedDelegate> SelectedChanged;

    bool Selected() const { return _selected; }
    // Setting the value it has does nothing; a new value is stored, then announced.
    void SetSelected(bool selected);

private:
    bool _selected = false;
};
