// The interface pages of the game scene, as app/GamePages.cpp assembles them: one top-level page
// per game state under the page manager, and what each page holds. The in-game page carries the
// lives, the countdown, the level caption, the completion bar, the praise picture, the tutorial
// holder and the go-home, restart and pause buttons; the win page the celebration and the continue,
// restart and home buttons, under the level caption; the lose page why the level was lost, and
// restart and home; both cover the screen; the home page its tabs (the level
// list and the rank tab) under a tab bar, the coin counter and the daily-puzzle button. The
// information pages (the O key) lie over everything.
//
// Layout is in units of the 1080 x 1920 portrait reference. The handles read null once what they
// name is gone.
#pragma once

#include "app/CoinRewards.h"
#include "app/DailyPlay.h"
#include "app/HomeExtras.h"
#include "app/HomeLevelList.h"
#include "app/InGameHud.h"
#include "app/PauseOverlay.h"
#include "app/WinCelebration.h"
#include "engine/scene/Handle.h"

#include <array>

class FtueContainer;
class LoseReason;
class UIMultiPageInformationMenu;
class UIPageSelector;

namespace engine {
class SceneObject;
class Text;
} // namespace engine

namespace KV::UI {
class UIGameStatePage;
class UIManager;
class UIPageSlide;
} // namespace KV::UI

namespace KV::Scripts::UI {
class UIHomeScreenManager;
}

struct GamePages {
    engine::Handle<KV::UI::UIManager> manager;
    engine::Handle<KV::UI::UIGameStatePage> home;
    engine::Handle<KV::UI::UIGameStatePage> inGame;
    engine::Handle<KV::UI::UIGameStatePage> won;
    engine::Handle<KV::UI::UIGameStatePage> lost;

    // In game.
    engine::ObjectHandle goHome;
    engine::ObjectHandle restart;
    engine::ObjectHandle pause;
    InGameHud hud;
    engine::Handle<FtueContainer> tutorial;

    // Won and lost.
    engine::ObjectHandle winContinue;
    engine::ObjectHandle winRestart;
    engine::ObjectHandle winHome;
    WinCelebration celebration;
    engine::Handle<engine::Text> winLevelCaption; // "Level N", as the display over play has it
    engine::Handle<LoseReason> loseReason;        // the lose page's subtitle
    engine::ObjectHandle loseRestart;
    engine::ObjectHandle loseHome;

    // Home.
    engine::Handle<KV::Scripts::UI::UIHomeScreenManager> tabs;
    engine::Handle<KV::UI::UIPageSlide> levelsTab;
    engine::Handle<KV::UI::UIPageSlide> rankTab;
    engine::Handle<UIPageSelector> levelsTabButton;
    engine::Handle<UIPageSelector> rankTabButton;
    HomeLevelList levels;
    HomeExtras::CoinCounter coins;
    HomeExtras::DailyPuzzle dailyPuzzle;
    DailyPlay daily; // what the daily puzzle adds to home and to the win page
    HomeExtras::RankTab rank;

    // Coins earned by matches and wins.
    CoinRewardPieces coinRewards;

    // Over everything.
    engine::Handle<UIMultiPageInformationMenu> information;
    std::array<engine::ObjectHandle, 3> informationButtons{};
    // Over everything while the game is paused (app/PauseOverlay.h).
    PauseOverlay pauseOverlay;
};
