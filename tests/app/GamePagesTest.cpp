// The pages of the assembled game, driven the way a player drives them: presses and releases on
// the buttons where they are drawn, the Return and O keys.
#include "app/GamePages.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelLoader.h"
#include "game/rules/LifeManager.h"
#include "game/ui/UIGameStatePage.h"
#include "game/ui/UIHomeScreenManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMultiPageInformationMenu.h"
#include "game/ui/UIMultiPageInformationMenuPage.h"
#include "game/ui/UIPageSelector.h"
#include "game/ui/UIPageSlide.h"
#include "tests/support/PlaySceneTest.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using PageList = std::vector<const UIPage*>;

// A page counts as drawn while its canvas is enabled, whatever its opacity, so a page in the
// middle of a fade is drawn as well.
bool Drawn(const UIPage& page) {
    return page.GetCanvas()->Enabled();
}
// Taking touches needs all three: an enabled canvas, and a group that is interactable and blocks
// touches. A page that is fading in is therefore drawn before it is touchable.
bool Touchable(const UIPage& page) {
    const engine::CanvasGroup& group = *page.GetCanvasGroup();
    return Drawn(page) && group.Interactable() && group.BlocksTouches();
}

// Reads the state of the pages through their canvases and groups, and counts level loads in the
// log that the fixture keeps, so the tests need no hooks in the game itself.
class GamePagesTest : public PlaySceneTest {
protected:
    const GamePages& Pages() { return Game().Pages(); }
    // The four pages that belong to game states. The information pages and the home tabs are left
    // out, so they never appear in the list of drawn pages, which keeps this order.
    PageList StatePages() {
        return {Pages().home.Get(), Pages().inGame.Get(), Pages().won.Get(), Pages().lost.Get()};
    }
    // The pages drawn now.
    PageList DrawnPages() {
        PageList drawn;
        for (const UIPage* page : StatePages()) {
            if (Drawn(*page)) {
                drawn.push_back(page);
            }
        }
        return drawn;
    }
    // Wins through the Return key. The key goes down and a frame runs before the release is
    // queued, so the press and the release fall in different frames.
    void WinAtOnce() {
        Game().Input().QueueKeyDown(engine::Key::Return);
        Step();
        Game().Input().QueueKeyUp(engine::Key::Return);
        StepSeconds(1.0f); // the win page fades in and takes touches after 0.75 s
    }
    // Takes three lives without running a frame between them, then waits for the lost page to fade
    // in so that its buttons can be clicked.
    void LoseAllLives() {
        for (int life = 0; life < 3; ++life) {
            Game().Lives().OnRemoveLife();
        }
        StepSeconds(1.0f);
    }
    // Counts the log lines that match the whole text, so a level whose name merely begins with the
    // given one is not counted. The count covers the entire log, including the load when the game
    // opened.
    int LoadsOf(std::string_view level) {
        const std::string line = "Loading level " + std::string(level) + " (LevelData)";
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.text == line ? 1 : 0;
        }
        return count;
    }
};

// Follows one switch of pages through time: right after the click neither page takes touches, then
// the old one is gone, then the new one is ready.
TEST_F(GamePagesTest, TheFirstPageShowsAtOnceAndLaterSwitchesFade) {
    // The game opens in play: the in-game page is there from the first frame, touchable.
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_THAT(DrawnPages(), testing::ElementsAre(Pages().inGame.Get()));
    EXPECT_TRUE(Touchable(*Pages().inGame));
    EXPECT_EQ(KV::UI::UIManager::CurrentPage(), Pages().inGame.Get());
    EXPECT_FLOAT_EQ(KV::UI::UIManager::Width(), 1080.0f);

    StepSeconds(1.0f);
    Click(*Pages().goHome);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    EXPECT_FALSE(Touchable(*Pages().inGame)) << "the old page turns deaf at once";
    EXPECT_FALSE(Touchable(*Pages().home));

    // At 1/60 s a frame: the old page is gone after 0.25 s, the new one takes touches after 0.75 s.
    StepSeconds(0.25f);
    EXPECT_THAT(DrawnPages(), testing::ElementsAre(Pages().home.Get()));
    EXPECT_FALSE(Touchable(*Pages().home));
    // Together with the quarter second before, this makes the 0.75 s after which the new page
    // takes touches.
    StepSeconds(0.5f);
    EXPECT_TRUE(Touchable(*Pages().home));
    EXPECT_FLOAT_EQ(Pages().home->GetCanvasGroup()->Opacity(), 1.0f);
}

// Goes through the end pages in one run, so each expected load count builds on the steps before
// it, and the order of the steps matters.
TEST_F(GamePagesTest, TheEndPagesButtonsRestartContinueAndGoHome) {
    const auto& main = Game().Levels().MainLevels();
    ASSERT_GE(main.Count(), 2);
    const std::string first = main.GetLevelData(0)->Name();
    const std::string second = main.GetLevelData(1)->Name();

    WinAtOnce();
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_THAT(DrawnPages(), testing::ElementsAre(Pages().won.Get()));
    Click(*Pages().winRestart);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    // One load from the opening of the game and one from the restart.
    EXPECT_EQ(LoadsOf(first), 2) << "restart plays the same level again";

    StepSeconds(1.0f);
    WinAtOnce();
    Click(*Pages().winContinue);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_EQ(LoadsOf(second), 1) << "continue plays the next level";

    StepSeconds(1.0f);
    LoseAllLives();
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndLose);
    EXPECT_THAT(DrawnPages(), testing::ElementsAre(Pages().lost.Get()));
    Click(*Pages().loseRestart);
    // One load from the continue button and one from this restart, so the loss did not move the
    // player on to another level.
    EXPECT_EQ(LoadsOf(second), 2) << "a lost level is tried again";

    StepSeconds(1.0f);
    LoseAllLives();
    Click(*Pages().loseHome);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    // Equal begin and end mean that the grid has no cells left: going home clears the board.
    EXPECT_EQ(Game().Grid().Cells().begin(), Game().Grid().Cells().end());
}

// Puts a button and a card under the same screen point and checks that a single press there
// reaches the button and not the card.
TEST_F(GamePagesTest, AButtonOverACardTakesTheTouchAndTheCardStaysOnTheBoard) {
    StepSeconds(1.0f);
    KV::Grid::GridCell* front = Game().Grid().GetFrontCell();
    ASSERT_NE(front, nullptr);
    Item* card = nullptr;
    ASSERT_TRUE(front->GetEntity(card));
    const std::string level = Game().Levels().MainLevels().GetLevelData(0)->Name();
    // Taken before the tap, so the check at the end sees just the load that the tap causes.
    const int loads = LoadsOf(level);

    // Move the restart button over the card, then press there: the restart takes the touch.
    engine::RectTransform& rect = *Pages().restart->GetComponent<engine::RectTransform>();
    const glm::vec2 target = ScreenPosition(*card);
    const glm::vec2 at = ScreenCenter(*Pages().restart);
    // Anchored positions are in canvas units and the two points are in screen pixels, so the
    // distance is divided by the scale. At a scale of 0.5, a way of 100 pixels is 200 units.
    const glm::vec2 move = (target - at) / Game().Ui().CanvasScale();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + move);
    Pages().restart->GetTransform().SetAsLastSibling(); // over its neighbours in the band too
    TapScreen(target);
    Step();
    EXPECT_FALSE(card->inInventory);
    EXPECT_TRUE(BarCards().empty());
    EXPECT_EQ(LoadsOf(level), loads + 1) << "the button under the finger clicked";
}

// Opens the pages by key, then clicks through them one at a time, waiting a second after each
// click so that the next page takes touches.
TEST_F(GamePagesTest, TheOKeyOpensTheInformationPagesThatStepThroughAndClose) {
    UIMultiPageInformationMenu& menu = *Pages().information;
    EXPECT_FALSE(Drawn(menu));
    Game().Input().QueueKeyDown(engine::Key::O);
    Step();
    Game().Input().QueueKeyUp(engine::Key::O);
    StepSeconds(1.0f);
    ASSERT_TRUE(Touchable(menu));
    for (std::size_t page = 0; page < Pages().informationButtons.size(); ++page) {
        SCOPED_TRACE(page);
        // Checked before the click, so the index must start at 0 and go up by one with each
        // button.
        EXPECT_EQ(menu.PageIndex(), static_cast<int>(page));
        EXPECT_TRUE(Touchable(*menu.Pages()[page]));
        Click(*Pages().informationButtons[page]);
        StepSeconds(1.0f);
    }
    EXPECT_FALSE(Drawn(menu)) << "the last page's button closes the pages";
}

TEST_F(GamePagesTest, TheHomeTabsSlideUnderTheirButtons) {
    Click(*Pages().goHome);
    StepSeconds(1.0f);
    EXPECT_EQ(Pages().tabs->CurrentPage(), Pages().levelsTab.Get());
    EXPECT_TRUE(Pages().levelsTabButton->Selected());

    Click(Pages().rankTabButton->Object());
    // The current page changes with the click itself, while the slide still runs; what is drawn
    // and touchable is checked after the wait.
    EXPECT_EQ(Pages().tabs->CurrentPage(), Pages().rankTab.Get());
    StepSeconds(0.6f);
    EXPECT_TRUE(Touchable(*Pages().rankTab));
    EXPECT_FALSE(Drawn(*Pages().levelsTab));
    EXPECT_TRUE(Pages().rankTabButton->Selected());
    EXPECT_FALSE(Pages().levelsTabButton->Selected());
}

} // namespace
