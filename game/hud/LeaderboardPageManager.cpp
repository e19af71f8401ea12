/*
 * Ties the rank tab's page events to the shared rank board. A won level only sets a flag and
 * lights the badge; the next page show uses up both and picks between the board's two ways of
 * opening. Events are heard between OnEnable and OnDisable, so a win raised while the component is
 * disabled goes unnoticed. The onboarding mark goes through the key-value store, apart from the
 * flag, which is a plain member.
 */
#include "game/hud/LeaderboardPageManager.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/services/RankBoard.h"
#include "engine/store/KeyValueStore.h"
#include "game/ui/UIPagePopup.h"
#include "game/ui/UIPageSlide.h"

bool LeaderboardPageManager::DidShowLeaderboardOnboarding() {
    // An unwritten key reads as 0, and only exactly 1 counts as shown.
    return engine::Storage::GetInt(onboardingKey, 0) == 1;
}

void LeaderboardPageManager::SetDidShowLeaderboardOnboarding(bool shown) {
    engine::Storage::SetInt(onboardingKey, shown ? 1 : 0);
}

void LeaderboardPageManager::Awake() {
    engine::RequireWiring(*this,
                          {{"page", page},
                           {"leaderboardButtonNotificationBubble", leaderboardButtonNotificationBubble},
                           {"leaderBoardData", leaderBoardData}});
}

void LeaderboardPageManager::OnEnable() {
    _subscriptions.Add(page->ShowPage, this, &LeaderboardPageManager::OnShowPage);
    _subscriptions.Add(page->HidePage, this, &LeaderboardPageManager::HidePage);
    _subscriptions.Add(LevelControllerEvents::LevelCleared, this, &LeaderboardPageManager::LevelCleared);
}

void LeaderboardPageManager::OnDisable() {
    _subscriptions.RemoveAll();
}

void LeaderboardPageManager::LevelCleared(const LevelData* /*levelData*/,
                                          LevelController* /*levelController*/) {
    _canProgress = true;
    SetBadge(true);
}

void LeaderboardPageManager::OnShowPage() {
    // The mark is stored before the popup is looked up, so a visit without a popup still uses up
    // the one-time explanation.
    if (!DidShowLeaderboardOnboarding()) {
        SetDidShowLeaderboardOnboarding(true);
        if (UIPagePopup* popup = onboardingPopup.Get()) {
            popup->Show(false);
        }
    }
    engine::RankBoard* board = engine::RankBoard::Instance();
    if (board == nullptr) {
        engine::Log::Warning("There is no rank board to show on the rank tab.");
    }
    // The flag is cleared whether or not a board exists, so one win never leads to two climbing
    // shows.
    if (_canProgress) {
        _canProgress = false;
        leaderBoardData->rankCounterAnimationDuration = progressAnimationDuration;
        if (board != nullptr) {
            board->ShowWithProgress();
        }
    } else {
        // The settings object outlives a single visit, so this branch writes its own value too;
        // otherwise the duration from an earlier win would still be there.
        leaderBoardData->rankCounterAnimationDuration = 0.0f;
        if (board != nullptr) {
            board->ShowWithoutProgress();
        }
    }
    SetBadge(false);
}

void LeaderboardPageManager::HidePage() {
    if (engine::RankBoard* board = engine::RankBoard::Instance()) {
        board->Hide();
    }
}

void LeaderboardPageManager::SetBadge(bool shown) {
    leaderboardButtonNotificationBubble->SetActive(shown);
}
