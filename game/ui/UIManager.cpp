/*
 * Keeps the visible page in step with the game state. Awake prepares the collected pages and
 * records the state each one stands for; while the manager is enabled, a GameStateChanged event
 * runs OnGameStateChanged, which finds the page through GetPage and passes it to SwitchPage. The
 * width and the current page are static and so shared by all instances, while the page list, the
 * accepted states and the first-show flag belong to one instance.
 */
#include "game/ui/UIManager.h"

#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/ui/ActiveChildren.h"
#include "game/ui/UIGameStatePage.h"

#include <algorithm>

namespace KV::UI {

namespace {

// The width of the nearest layout rectangle at or above the object; the interface's own width
// when there is none.
float MeasureWidth(const engine::SceneObject& object) {
    // The walk starts at the object itself, so its own rectangle wins over any parent's, and the
    // first one met ends the search.
    for (const engine::Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        if (const auto* rect = at->Object().GetComponent<engine::RectTransform>()) {
            return rect->Width();
        }
    }
    if (const auto* ui = object.GetScene().GetSystem<engine::UiSystem>()) {
        return ui->CanvasSize().x;
    }
    return 0.0f;
}

} // namespace

void UIManager::Awake() {
    SingletonBehaviour::Awake();
    width = MeasureWidth(Object());
    _childPages = ActiveChildHandles<UIGameStatePage>(Object());
    for (const auto& handle : _childPages) {
        UIGameStatePage& page = *handle.Get();
        // Must come before the Hide below: UIPage::Hide only logs an error on a page that is not
        // initialised.
        page.Initialize();
        if (page.GameState() == GameState::None) {
            engine::Log::Error("UI page '{0} has 'None' as its game state. GameState pages must have a "
                               "corresponding GameState value set. Cancelling initialization.",
                               page.Object().Name());
            // Ends the whole setup, not just this page: the pages after it stay uninitialised and
            // the completeness check is not run.
            return;
        }
        // Runs before the duplicate test, so a page rejected as a duplicate is already hidden.
        page.Hide(true);
        if (std::find(_addedGameStates.begin(), _addedGameStates.end(), page.GameState()) !=
            _addedGameStates.end()) {
            engine::Log::Error("UI already contains a page with a {0} game state. Cancelling initialization",
                               engine::NameOf(page.GameState()));
            return;
        }
        _addedGameStates.push_back(page.GameState());
    }
    CheckAllGameStatePages();
}

void UIManager::OnEnable() {
    _subscriptions.Add(GameManager::GameStateChanged, this, &UIManager::OnGameStateChanged);
}

void UIManager::OnDisable() {
    _subscriptions.RemoveAll();
}

// Stops at the first state without a page, so one warning does not mean that only one page is
// missing. Awake calls it for the warning and ignores the result.
bool UIManager::CheckAllGameStatePages() const {
    for (const auto& entry : engine::EnumNames<GameState>::entries) {
        if (entry.value == GameState::None) {
            continue;
        }
        if (std::find(_addedGameStates.begin(), _addedGameStates.end(), entry.value) ==
            _addedGameStates.end()) {
            engine::Log::Warning("GameState {0} does not have a corresponding GameStateMenuPage.",
                                 entry.name);
            return false;
        }
    }
    return true;
}

// Handles whose page no longer exists are skipped. The result is written on both paths, so after a
// failure the caller holds nullptr and not an old value.
bool UIManager::GetPage(GameState state, UIGameStatePage*& resultPage) const {
    for (const auto& handle : _childPages) {
        UIGameStatePage* page = handle.Get();
        if (page != nullptr && page->GameState() == state) {
            resultPage = page;
            return true;
        }
    }
    resultPage = nullptr;
    return false;
}

void UIManager::SwitchPage(UIGameStatePage& page) {
    if (currentPage != nullptr) {
        // Compares states, not pointers, so asking for the state already on screen leaves its page
        // untouched.
        if (currentPage->GameState() == page.GameState()) {
            engine::Log::Warning("Menu page with GameState '{0}' is already opened.",
                                 engine::NameOf(page.GameState()));
            return;
        }
        // The flag is still false during this instance's first switch, so a page already held in
        // the static pointer vanishes at once, just as the new one appears at once.
        currentPage->Hide(!_hasShownAtLeastOnePage);
    }
    currentPage = &page;
    page.Show(!_hasShownAtLeastOnePage);
    // Set only after both calls above have read it; setting it earlier would make the first page
    // fade in.
    _hasShownAtLeastOnePage = true;
}

void UIManager::OnGameStateChanged(GameState state) {
    UIGameStatePage* page = nullptr;
    if (GetPage(state, page)) {
        SwitchPage(*page);
    } else {
        engine::Log::Error("Did not find a page corresponding to GameState {0}", engine::NameOf(state));
    }
}

std::vector<UIGameStatePage*> UIManager::ChildPages() const {
    std::vector<UIGameStatePage*> pages;
    for (const auto& handle : _childPages) {
        if (UIGameStatePage* page = handle.Get()) {
            pages.push_back(page);
        }
    }
    return pages;
}

} // namespace KV::UI
