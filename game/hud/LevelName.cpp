#include "game/hud/LevelName.h"

#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/levels/LevelLoader.h"

#include <fmt/core.h>

std::string LevelName::Caption(int index) {
    return fmt::format("Level {0}", index);
}

void LevelName::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &LevelName::OnLoadLevelData);
}

void LevelName::OnDisable() {
    subscriptions_.RemoveAll();
}

void LevelName::OnLoadLevelData(const LevelData* levelData) {
    engine::Text* text = textLevel.Get();
    if (text == nullptr) {
        return;
    }
    const auto* loader = KV::LevelManagement::LevelLoader::Instance();
    text->SetText(Caption(loader != nullptr ? loader->GetIndex(levelData) : -1));
}
