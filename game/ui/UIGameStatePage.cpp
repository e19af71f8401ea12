/*
 * Adds a check of the game state to the fade page's setup and withdraws the page from UIManager
 * when destroyed.
 */
#include "game/ui/UIGameStatePage.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/UIManager.h"

namespace KV::UI {

bool UIGameStatePage::Initialize() {
    if (!UIPageFade::Initialize()) {
        return false;
    }
    if (_gameState == ::GameState::None) {
        engine::Log::Error("Error in {0}, cannot assign 'None' to Game State value.", Object().Name());
        // The base setup has already succeeded, so its flag is taken back.
        _initialized = false;
        return false;
    }
    return true;
}

void UIGameStatePage::OnDestroy() {
    // Another page that has become current is left in place.
    if (UIManager::CurrentPage() == this) {
        UIManager::SetCurrentPage(nullptr);
    }
}

} // namespace KV::UI
