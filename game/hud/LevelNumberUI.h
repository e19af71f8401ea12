// A level number label that keeps a caption prefix and the text widget of its own object. It
// hears every level load and leaves its label as authored.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Subscriptions.h"

#include <string>

class LevelData;

namespace engine {
class Text;
}

namespace KV::UI {

class LevelNumberUI : public engine::Behaviour {
public:
    std::string prefix = "Level ";

    const engine::Text* Label() const { return text_.Get(); }

    // Heard on LevelLoader.OnLoadLevelData; changes nothing.
    void OnLoadLevelData(const LevelData* levelData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Text> text_; // found on the same object at creation

    Subscriptions subscriptions_;
};

} // namespace KV::UI
