// The page per game state: pages hidden at start, the first shown at once, fades between states
// as GameManager changes them, a player's click on a page button, and every creation failure.
#include "game/ui/UIManager.h"

#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/ui/GoHomeButton.h"
#include "game/ui/UIGameStatePage.h"
#include "tests/game/ui/UiSceneTest.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using KV::UI::UIGameStatePage;
using KV::UI::UIManager;

// A page to put under the manager: its name, its game state, and whether it has all its parts.
struct PagePlan {
    std::string name;
    GameState state;
    bool complete = true; // false: no group control
};

class UIManagerTest : public UiSceneTest {
protected:
    // The manager's object with its pages below it, in order, and a GameManager entering
    // `starting` before the first frame. Nothing is awake until Activate.
    void Build(const std::vector<PagePlan>& plans, GameState starting) {
        managerObject = &Panel("Pages");
        manager = &managerObject->AddComponent<UIManager>();
        pages.clear();
        for (const PagePlan& plan : plans) {
            engine::SceneObject& object = Panel(plan.name, managerObject);
            object.AddComponent<engine::Canvas>();
            if (plan.complete) {
                object.AddComponent<engine::CanvasGroup>();
            }
            UIGameStatePage& page = object.AddComponent<UIGameStatePage>();
            page.SetGameState(plan.state);
            object.SetActive(true); // still asleep: its parent is not active yet
            pages.push_back(&page);
        }
        gameObject = &Scene().CreateObject("Game", nullptr, false);
        gameObject->AddComponent<GameManager>().StartingGameState = starting;
    }
    void Activate() {
        managerObject->SetActive(true);
        gameObject->SetActive(true);
    }
    void TearDown() override {
        UiSceneTest::TearDown();
        EXPECT_EQ(UIManager::Instance(), nullptr);
        EXPECT_EQ(UIManager::CurrentPage(), nullptr) << "the current page went with its scene";
    }

    static bool Drawn(const UIPage& page) { return page.GetCanvas()->Enabled(); }
    static bool Touchable(const UIPage& page) {
        return page.GetCanvasGroup()->Interactable() && page.GetCanvasGroup()->BlocksTouches();
    }
    static bool HiddenAtOnce(const UIPage& page) {
        return !Drawn(page) && page.GetCanvasGroup()->Opacity() == 0.0f &&
               !page.GetCanvasGroup()->Interactable();
    }

    engine::SceneObject* managerObject = nullptr;
    engine::SceneObject* gameObject = nullptr;
    UIManager* manager = nullptr;
    std::vector<UIGameStatePage*> pages;
};

const std::vector<PagePlan> everyState{{"HomePage", GameState::Home},
                                       {"InGamePage", GameState::InGame},
                                       {"WinPage", GameState::EndWin},
                                       {"LosePage", GameState::EndLose}};

TEST_F(UIManagerTest, ShowsThePageOfEachStateTheGameEnters) {
    Build(everyState, GameState::Home);
    UIGameStatePage& home = *pages[0];
    UIGameStatePage& inGame = *pages[1];
    UIGameStatePage& win = *pages[2];
    UIGameStatePage& lose = *pages[3];
    auto& goHome = MakeButton<GoHomeButton>("GoHomeButton", inGame.Object(), {0.0f, 600.0f});
    Activate();

    EXPECT_EQ(UIManager::Width(), 1080.0f);
    EXPECT_EQ(manager->ChildPages(), pages);
    EXPECT_EQ(manager->AddedGameStates(),
              (std::vector{GameState::Home, GameState::InGame, GameState::EndWin, GameState::EndLose}));
    for (const UIGameStatePage* page : pages) {
        EXPECT_TRUE(page->IsInitialized());
        EXPECT_TRUE(HiddenAtOnce(*page)) << page->Object().Name();
    }
    EXPECT_EQ(UIManager::CurrentPage(), nullptr);
    EXPECT_TRUE(log.Entries().empty());

    Step(); // the game enters Home: its page appears at once
    EXPECT_EQ(UIManager::CurrentPage(), &home);
    EXPECT_TRUE(Drawn(home));
    EXPECT_TRUE(Touchable(home));
    EXPECT_EQ(home.GetCanvasGroup()->Opacity(), 1.0f);

    // A level loads: the home page fades out at once, the in-game page fades in after it.
    const LevelData level("Level_01");
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level);
    EXPECT_EQ(UIManager::CurrentPage(), &inGame);
    EXPECT_FALSE(Touchable(home));
    int homeGone = -1, inGameOpaque = -1, inGameTouchable = -1;
    for (int f = 1; f <= 60; ++f) {
        Step();
        if (homeGone < 0 && !Drawn(home)) {
            homeGone = f;
        }
        if (inGameOpaque < 0 && inGame.GetCanvasGroup()->Opacity() == 1.0f) {
            inGameOpaque = f;
        }
        if (inGameTouchable < 0 && Touchable(inGame)) {
            inGameTouchable = f;
        }
        if (f == 20) { // the page is drawn but does not take touches yet
            Click(goHome.Object());
            f += 2;
            EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
        }
    }
    EXPECT_EQ(homeGone, 15);
    EXPECT_EQ(inGameOpaque, 30);
    EXPECT_EQ(inGameTouchable, 45);

    // A restart brings no state change: the in-game page stays as it is.
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level);
    Step();
    EXPECT_TRUE(Touchable(inGame));
    EXPECT_EQ(inGame.GetCanvasGroup()->Opacity(), 1.0f);

    // The player goes home with the page's button.
    Click(goHome.Object());
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    EXPECT_EQ(UIManager::CurrentPage(), &home);
    EXPECT_EQ(FramesUntil([&] { return !Drawn(inGame); }), 15);

    // Two changes in a row: the page hidden first keeps fading out while the next ones run.
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level);
    StepSeconds(1.0f);
    LevelControllerEvents::LevelCleared.Raise(&level, nullptr);
    EXPECT_EQ(UIManager::CurrentPage(), &win);
    Step(5);
    LevelControllerEvents::LevelFailed.Raise(&level, nullptr);
    EXPECT_EQ(UIManager::CurrentPage(), &lose);
    EXPECT_EQ(FramesUntil([&] { return !Drawn(inGame); }), 10);
    EXPECT_EQ(FramesUntil([&] { return !Drawn(win); }), 5);
    EXPECT_EQ(FramesUntil([&] { return Touchable(lose); }), 30);

    // Asked for the page already shown: a warning and nothing else.
    log.Clear();
    manager->OnGameStateChanged(GameState::EndLose);
    EXPECT_EQ(Logged(),
              (std::vector<std::string>{"warning: Menu page with GameState 'EndLose' is already opened."}));
    EXPECT_EQ(UIManager::CurrentPage(), &lose);
    EXPECT_TRUE(Touchable(lose));
}

TEST_F(UIManagerTest, CreationChecksThatEveryStateHasExactlyOnePage) {
    struct Case {
        std::string what;
        std::vector<PagePlan> pages;
        std::vector<std::string> creationLog;
        std::vector<GameState> accepted;
        std::vector<bool> hidden; // per page: initialised and hidden at creation
        GameState starting;       // entered at the first frame
        std::vector<std::string> startLog;
    };
    const std::string noneMessage =
        "error: UI page 'Broken has 'None' as its game state. GameState pages must have a corresponding "
        "GameState value set. Cancelling initialization.";
    const std::vector<Case> cases{
        {"a page without a state ends the creation; a later page is found but was never initialised",
         {{"HomePage", GameState::Home}, {"Broken", GameState::None}, {"InGamePage", GameState::InGame}},
         {"error: Error in Broken, cannot assign 'None' to Game State value.", noneMessage},
         {GameState::Home},
         {true, false, false},
         GameState::InGame,
         {"error: Cannot open MenuPage InGamePage, it is not initialized."}},
        {"a second page for a state is hidden but not recorded, and the creation ends",
         {{"HomePage", GameState::Home},
          {"InGamePage", GameState::InGame},
          {"HomeAgain", GameState::Home},
          {"WinPage", GameState::EndWin}},
         {"error: UI already contains a page with a Home game state. Cancelling initialization"},
         {GameState::Home, GameState::InGame},
         {true, true, true, false},
         GameState::Home,
         {}},
        {"only the first state without a page is reported",
         {{"HomePage", GameState::Home}, {"WinPage", GameState::EndWin}},
         {"warning: GameState InGame does not have a corresponding GameStateMenuPage."},
         {GameState::Home, GameState::EndWin},
         {true, true},
         GameState::InGame,
         {"error: Did not find a page corresponding to GameState InGame"}},
        {"no page at all",
         {},
         {"warning: GameState Home does not have a corresponding GameStateMenuPage."},
         {},
         {},
         GameState::Home,
         {"error: Did not find a page corresponding to GameState Home"}},
        {"a page missing a component is still recorded",
         {{"HomePage", GameState::Home},
          {"InGamePage", GameState::InGame},
          {"WinPage", GameState::EndWin},
          {"LosePage", GameState::EndLose, false}},
         {"error: Couldn't get CanvasGroup component on LosePage",
          "error: Cannot close MenuPage LosePage, it is not initialized."},
         {GameState::Home, GameState::InGame, GameState::EndWin, GameState::EndLose},
         {true, true, true, false},
         GameState::EndLose,
         {"error: Cannot open MenuPage LosePage, it is not initialized."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Build(c.pages, c.starting);
        Activate();
        EXPECT_EQ(Logged(), c.creationLog);
        EXPECT_EQ(manager->AddedGameStates(), c.accepted);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i]->IsInitialized() && !Drawn(*pages[i]), c.hidden[i])
                << pages[i]->Object().Name();
        }
        log.Clear();
        Step();
        EXPECT_EQ(Logged(), c.startLog);
        Scene().Destroy(*managerObject);
        Scene().Destroy(*gameObject);
        Step();
    }
}

} // namespace
