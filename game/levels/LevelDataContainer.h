// An ordered list of level records. The main list defines the level numbers: a level's index is
// its position here. The list refers to records owned elsewhere (by the LevelLibrary); the same
// record may be listed more than once, and then its index is its first position.
#pragma once

#include "game/levels/LevelData.h"

#include <span>
#include <vector>

class LevelDataContainer {
public:
    LevelDataContainer() = default;
    explicit LevelDataContainer(std::vector<LevelData*> levels);

    int Count() const;
    // The levels in play order.
    std::span<LevelData* const> LevelDatas() const { return levels_; }
    // The level at `index`, or nullptr when the index is outside the list.
    LevelData* GetLevelData(int index) const;
    // Position of the first occurrence of `levelData`, or -1 when it is not listed.
    int GetIndex(const LevelData* levelData) const;
    // Count() - 1, so -1 for an empty list.
    int GetLastIndex() const;
    // The highest index whose level the player has unlocked, or -1 when none is.
    int GetLastUnlockedIndex() const;

private:
    std::vector<LevelData*> levels_;
};
