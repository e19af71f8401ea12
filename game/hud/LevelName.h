// The level caption of the in-game display: "Level " and the loaded level's place in the main
// level list, counted from 0; -1 for a level that is not in the list.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <string>

class LevelData;

namespace engine {
class Text;
}

class LevelName : public engine::Behaviour {
public:
    // Set in the scene: the text to write.
    engine::Handle<engine::Text> textLevel;

    // "Level 3" for the level at index 3 of the main list.
    static std::string Caption(int index);

    // Heard on LevelLoader.OnLoadLevelData.
    void OnLoadLevelData(const LevelData* levelData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscriptions subscriptions_;
};
