// The interface pages of the game scene, as app/GamePages.cpp assembles them: one top-level page
// per game state under the page manager, and what each page holds. The in-game page carries the
// lives, the countdown, the level caption, the completion bar, the praise picture, the tutorial
// holder and the go-home, restart and pause buttons; the win page the celebration and the continue,
// restart and home buttons, under the level caption; the lose page why the level was lost, and
// restart and home; both cover the screen; the home page its tabs (the level
// list and the rank tab) under a tab bar, the coin counter and the daily-puzzle button. The
// information pages (the O key) lie over everything.
//
// Layout is in units of the 1080 x 1920 portrait reference. The pointers are the scene's; they
// live as long as it does.
#pragma once

#include "app/CoinRewards.h"
#include "app/DailyPlay.h"
#include "app/HomeExtras.h"
#include "app/HomeLevelList.h"
#include "app/InGameHud.h"
#include "app/PauseOverlay.h"
#include "app/WinCelebration.h"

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
    KV::UI::UIManager* manager = nullptr;
    KV::UI::UIGameStatePage* home = nullptr;
    KV::UI::UIGameStatePage* inGame = nullptr;
    KV::UI::UIGameStatePage* won = nullptr;
    KV::UI::UIGameStatePage* lost = nullptr;

    // In game.
    engine::SceneObject* goHome = nullptr;
    engine::SceneObject* restart = nullptr;
    engine::SceneObject* pause = nullptr;
    InGameHud hud;
    FtueContainer* tutorial = nullptr;

    // Won and lost.
    engine::SceneObject* winContinue = nullptr;
    engine::SceneObject* winRestart = nullptr;
    engine::SceneObject* winHome = nullptr;
    WinCelebration celebration;
    engine::Text* winLevelCaption = nullptr; // "Level N", as the display over play has it
    LoseReason* loseReason = nullptr;        // the lose page's subtitle
    engine::SceneObject* loseRestart = nullptr;
    engine::SceneObject* loseHome = nullptr;

    // Home.
    KV::Scripts::UI::UIHomeScreenManager* tabs = nullptr;
    KV::UI::UIPageSlide* levelsTab = nullptr;
    KV::UI::UIPageSlide* rankTab = nullptr;
    UIPageSelector* levelsTabButton = nullptr;
    UIPageSelector* rankTabButton = nullptr;
    HomeLevelList levels;
    HomeExtras::CoinCounter coins;
    HomeExtras::DailyPuzzle dailyPuzzle;
    DailyPlay daily; // what the daily puzzle adds to home and to the win page
    HomeExtras::RankTab rank;

    // Coins earned by matches and wins.
    CoinRewardPieces coinRewards;

    // Over everything.
    UIMultiPageInformationMenu* information = nullptr;
    std::array<engine::SceneObject*, 3> informationButtons{};
    // Over everything while the game is paused (app/PauseOverlay.h).
    PauseOverlay pauseOverlay;
};
