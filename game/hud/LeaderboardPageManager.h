// The rank tab of the home screen. The first time the tab slides in it shows a one-time
// explanation (remembered under "DidShowLeaderboardOnboarding" as soon as it is asked for); at
// every visit it opens the rank board, which climbs one step if a level was won since the last
// visit (several wins still give one step) and otherwise shows the rank as it is, without the
// counter running. A badge on the tab's button lights up after each win and goes out at the next
// visit. Leaving the tab closes the rank board. Whether a win is waiting lives only while the
// program runs.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <string_view>

class LevelController;
class LevelData;
class UIPagePopup;

namespace engine {
struct RankBoardSettings;
}

namespace KV::UI {
class UIPageSlide;
}

class LeaderboardPageManager : public engine::Behaviour {
public:
    static constexpr std::string_view onboardingKey = "DidShowLeaderboardOnboarding";
    // Seconds the rank counter runs after a win; without a win it does not run.
    static constexpr float progressAnimationDuration = 1.0f;

    LeaderboardPageManager() = default;

    // Set in the scene.
    engine::Handle<KV::UI::UIPageSlide> page;
    engine::Handle<UIPagePopup> onboardingPopup; // may be unset: the first visit then explains nothing
    engine::ObjectHandle leaderboardButtonNotificationBubble;
    // The rank board's settings; the counter's animation duration is written before each show.
    engine::RankBoardSettings* leaderBoardData = nullptr;

    static bool DidShowLeaderboardOnboarding();
    static void SetDidShowLeaderboardOnboarding(bool shown);

    // A level was won since the rank was last shown.
    bool CanProgress() const { return _canProgress; }

    // Heard on LevelController.LevelCleared.
    void LevelCleared(const LevelData* levelData, LevelController* levelController);
    // Heard on the page's ShowPage (the tab starts sliding in) and HidePage (it starts sliding out).
    void OnShowPage();
    void HidePage();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBadge(bool shown);

    bool _canProgress = false;
    Subscriptions _subscriptions;
};
