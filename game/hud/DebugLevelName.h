// A caption for level makers: the name of the loaded level's settings record ("Level_01"). It
// writes the text widget on its own object.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

class LevelData;

namespace engine {
class Text;
}

namespace KV::UI {

class DebugLevelName : public engine::Behaviour {
public:
    // Heard on LevelLoader.OnLoadLevelData.
    void OnLoadLevelData(const LevelData* levelData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Text> _text; // found on the same object at creation

    Subscriptions _subscriptions;
};

} // namespace KV::UI
