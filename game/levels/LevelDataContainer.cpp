/*
 * Finds levels by position or by address in a list of borrowed pointers. A failed search gives -1,
 * which GetLevelData turns into nullptr, so the calls can be chained.
 */
#include "game/levels/LevelDataContainer.h"

LevelDataContainer::LevelDataContainer(std::vector<LevelData*> levels) : levels_(std::move(levels)) {}

int LevelDataContainer::Count() const {
    return static_cast<int>(levels_.size());
}

LevelData* LevelDataContainer::GetLevelData(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return levels_[static_cast<std::size_t>(index)];
}

int LevelDataContainer::GetIndex(const LevelData* levelData) const {
    for (int i = 0; i < Count(); ++i) {
        // Compares addresses, so a copy with the same name is not found.
        if (levels_[static_cast<std::size_t>(i)] == levelData) {
            return i;
        }
    }
    return -1;
}

int LevelDataContainer::GetLastIndex() const {
    return Count() - 1;
}

int LevelDataContainer::GetLastUnlockedIndex() const {
    // Searches from the end, so locked levels below the result do not matter.
    for (int i = GetLastIndex(); i >= 0; --i) {
        if (levels_[static_cast<std::size_t>(i)]->Unlocked()) {
            return i;
        }
    }
    return -1;
}
