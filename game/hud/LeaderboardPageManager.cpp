#include "game/hud/LeaderboardPageManager.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/RankBoard.h"
#include "engine/store/KeyValueStore.h"
#include "game/ui/UIPagePopup.h"
#include "game/ui/UIPageSlide.h"

bool LeaderboardPageManager::DidShowLeaderboardOnboarding() {
    return engine::Storage::GetInt(onboardingKey, 0) == 1;
}

void LeaderboardPageManager::SetDidShowLeaderboardOnboarding(bool shown) {
    engine::Storage::SetInt(onboardingKey, shown ? 1 : 0);
}

void LeaderboardPageManager::OnEnable() {
    if (KV::UI::UIPageSlide* slide = page.Get()) {
        _subscriptions.Add(slide->ShowPage, this, &LeaderboardPageManager::OnShowPage);
        _subscriptions.Add(slide->HidePage, this, &LeaderboardPageManager::HidePage);
    }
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
    if (_canProgress) {
        _canProgress = false;
        if (leaderBoardData != nullptr) {
            leaderBoardData->rankCounterAnimationDuration = progressAnimationDuration;
        }
        if (board != nullptr) {
            board->ShowWithProgress();
        }
    } else {
        if (leaderBoardData != nullptr) {
            leaderBoardData->rankCounterAnimationDuration = 0.0f;
        }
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
    if (engine::SceneObject* badge = leaderboardButtonNotificationBubble.Get()) {
        badge->SetActive(shown);
    }
}
