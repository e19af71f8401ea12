// A top-level page: a fade page that belongs to one game state (home, in game, won, lost).
// UIManager shows it whenever the game enters that state. Its state is set in the scene and may
// not be None: such a page refuses to initialise.
#pragma once

#include "game/core/GameState.h"
#include "game/ui/UIPageFade.h"

namespace KV::UI {

class UIGameStatePage : public UIPageFade {
public:
    ::GameState GameState() const { return _gameState; }
    void SetGameState(::GameState state) { _gameState = state; }

    // The page's lookups, then the state check: None logs an error and leaves the page
    // uninitialised.
    bool Initialize() override;

protected:
    // A page that goes stops being UIManager's current page.
    void OnDestroy() override;

private:
    ::GameState _gameState = ::GameState::None;
};

} // namespace KV::UI
