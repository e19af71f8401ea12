#include "game/hud/LevelNumberUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"

namespace KV::UI {

void LevelNumberUI::Awake() {
    text_ = Object().GetHandle(Object().GetComponent<engine::Text>());
}

void LevelNumberUI::OnEnable() {
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Subscribe(this, &LevelNumberUI::OnLoadLevelData);
}

void LevelNumberUI::OnDisable() {
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Unsubscribe(this,
                                                                        &LevelNumberUI::OnLoadLevelData);
}

void LevelNumberUI::OnLoadLevelData(const LevelData* /*levelData*/) {}

} // namespace KV::UI
