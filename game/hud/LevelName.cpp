/*
 * Rewrites the caption on each level load heard while the component is enabled, asking the level
 * loader for the index of the level it was handed.
 */
#include "game/hud/LevelName.h"

#include "engine/scene/Wiring.h"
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

void LevelName::Awake() {
    engine::RequireWiring(*this, {{"textLevel", textLevel}});
}

void LevelName::OnDisable() {
    subscriptions_.RemoveAll();
}

void LevelName::OnLoadLevelData(const LevelData* levelData) {
    const auto* loader = KV::LevelManagement::LevelLoader::Instance();
    // With no loader the index falls back to -1, and the text reads "Level -1".
    textLevel->SetText(Caption(loader != nullptr ? loader->GetIndex(levelData) : -1));
}
