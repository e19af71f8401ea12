// A level record of the grid kind. It plays exactly like LevelData and adds nothing to it.
#pragma once

#include "game/levels/LevelData.h"

namespace KV::LevelManagement {

class LevelDataGrid : public LevelData {
public:
    using LevelData::LevelData;
};

} // namespace KV::LevelManagement
