/*
 * Looks up the text component of its own object in Awake and holds a level-load subscription from
 * OnEnable to OnDisable; the handler's body is empty, so a load leaves the text alone.
 */
#include "game/hud/LevelNumberUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"

namespace KV::UI {

void LevelNumberUI::Awake() {
    text_ = Object().GetHandle(Object().GetComponent<engine::Text>());
}

void LevelNumberUI::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &LevelNumberUI::OnLoadLevelData);
}

void LevelNumberUI::OnDisable() {
    subscriptions_.RemoveAll();
}

void LevelNumberUI::OnLoadLevelData(const LevelData* /*levelData*/) {}

} // namespace KV::UI
