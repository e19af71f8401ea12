// The game-state page manager: owns one top-level page per game state, found on its object and
// below it. At creation it initialises and hides them all at once and checks that every state
// has exactly one page; from then on it shows the page of whatever state GameManager enters and
// hides the one before. The first page appears at once; every later switch fades (with the
// default timings the old page is gone after 0.25 s and the new one takes touches after 0.75 s).
// It also measures the interface width that slide pages travel.
#pragma once

#include "engine/scene/Handle.h"
#include "game/core/GameState.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/Subscriptions.h"

#include <vector>

namespace KV::UI {

class UIGameStatePage;

class UIManager : public SingletonBehaviour<UIManager> {
public:
    // Interface units; 0 until a manager has been created. Measured once, at creation.
    static float Width() { return width; }
    static void SetWidth(float value) { width = value; }
    // The page shown last, shared by the whole program; nullptr before the first switch and
    // once that page is destroyed.
    static UIGameStatePage* CurrentPage() { return currentPage; }
    static void SetCurrentPage(UIGameStatePage* page) { currentPage = page; }

    // True when every state but None has an accepted page; warns about the first one missing.
    bool CheckAllGameStatePages() const;
    // The first collected page of that state (initialised or not).
    bool GetPage(GameState state, UIGameStatePage*& resultPage) const;
    // Hides the current page and shows `page`: at once the first time, with fades afterwards.
    void SwitchPage(UIGameStatePage& page);
    void OnGameStateChanged(GameState state);

    // The pages found at creation, in hierarchy order; the states accepted, in order.
    std::vector<UIGameStatePage*> ChildPages() const;
    const std::vector<GameState>& AddedGameStates() const { return _addedGameStates; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<UIGameStatePage>> _childPages;
    std::vector<GameState> _addedGameStates;
    bool _hasShownAtLeastOnePage = false;

    static inline float width = 0.0f;
    static inline UIGameStatePage* currentPage = nullptr;

    Subscriptions _subscriptions;
};

} // namespace KV::UI
