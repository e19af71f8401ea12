/*
 * Copies the name of each newly loaded level into the text widget on the same object, listening
 * only while enabled.
 */
#include "game/hud/DebugLevelName.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/levels/LevelData.h"

namespace KV::UI {

void DebugLevelName::Awake() {
    _text = Object().GetHandle(Object().GetComponent<engine::Text>());
}

void DebugLevelName::OnEnable() {
    _subscriptions.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &DebugLevelName::OnLoadLevelData);
}

void DebugLevelName::OnDisable() {
    _subscriptions.RemoveAll();
}

void DebugLevelName::OnLoadLevelData(const LevelData* levelData) {
    engine::Text* text = _text.Get();
    // A null level leaves the previous name on screen, and an object without a text widget ignores
    // the event.
    if (text != nullptr && levelData != nullptr) {
        text->SetText(levelData->Name());
    }
}

} // namespace KV::UI
