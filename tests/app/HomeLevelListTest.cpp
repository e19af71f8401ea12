// The levels tab in the assembled game: the list of the shipped levels with the play button,
// driven by pointer presses and releases, through wins, losses and returns home.
#include "app/HomeLevelList.h"

#include "app/GamePages.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/home/HomeCellData.h"
#include "game/home/HomeCellView.h"
#include "game/home/HomeLevelSelector.h"
#include "game/home/UIStar.h"
#include "game/home/UIStarsView.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLoader.h"
#include "game/rules/LifeManager.h"
#include "game/ui/ButtonWithText.h"
#include "tests/support/PlaySceneTest.h"

#include <gmock/gmock.h>
#include <stdexcept>
#include <string>

namespace {

// Reads each level's cell by what the player sees of it, and drives the list through clicks on its
// buttons. The helpers take level indices counted from 0, not positions in the list.
class HomeLevelListTest : public PlaySceneTest {
protected:
    // The levels tab of the game's home page, shown as a player finds it after going home.
    HomeLevelListTest() : home(Game().Pages().levels) {}

    const LevelData* Level(int index) { return Game().Levels().MainLevels().GetLevelData(index); }

    // The list runs upside down, with the last level as its first entry: among 10 levels, level 0
    // is entry 9. The cell has to be in view, because the list keeps views only for the entries
    // shown; otherwise this throws and the test fails with the level's number.
    HomeCellView& Cell(int levelIndex) {
        const int dataIndex = Game().Levels().MainLevels().Count() - 1 - levelIndex;
        auto* view = dynamic_cast<HomeCellView*>(home.list->ActiveCellView(dataIndex));
        if (view == nullptr) {
            throw std::runtime_error("no cell in view for level " + std::to_string(levelIndex));
        }
        return *view;
    }
    // A cell counts as locked only when all three signs agree: the lock is shown, the number is
    // hidden and the button cannot be used. A cell in a mixed state is not locked.
    bool Locked(int levelIndex) {
        HomeCellView& cell = Cell(levelIndex);
        return cell.lockImage->Enabled() && !cell.levelNumberText->Enabled() &&
               !cell.selectButton->Interactable();
    }
    // Gives a word in place of the number when the text is disabled, so the old text of a hidden
    // label cannot pass for a visible one.
    std::string Number(int levelIndex) {
        HomeCellView& cell = Cell(levelIndex);
        return cell.levelNumberText->Enabled() ? cell.levelNumberText->GetText() : "hidden";
    }
    int LitStars(int levelIndex) {
        int lit = 0;
        for (const auto& star : Cell(levelIndex).starsView->starControllers) {
            lit += star->onImage->Enabled() ? 1 : 0;
        }
        return lit;
    }
    // Needs both the marker image and the cell's own selected picture, so a cell that changed just
    // one of them does not count.
    bool Highlighted(int levelIndex) {
        HomeCellView& cell = Cell(levelIndex);
        return cell.selectedImage->Enabled() && cell.selfImage->Picture() == "level_cell_selected";
    }
    // Presses where the button is drawn even if it is not interactable, which is how the click on
    // a locked cell is tried.
    void ClickCell(int levelIndex) { Click(Cell(levelIndex).selectButton->Object()); }
    // The index of the selected level, or -1 while nothing is selected.
    int Focused() const { return home.selector->Selection() ? home.selector->Selection()->LevelIndex : -1; }
    std::string Caption() const { return home.playButton->Text()->GetText(); }

    // Runs a single frame after the release and leaves the wait for the win page to the caller or
    // to GoHome.
    void WinAtOnce() {
        Game().Input().QueueKeyDown(engine::Key::Return);
        Step();
        Game().Input().QueueKeyUp(engine::Key::Return);
        Step();
    }
    // Stops as soon as the state is no longer in play, so no life is taken after the level has
    // ended.
    void LoseAllLives() {
        for (int life = 0; life < 3 && GameManager::CurrentState() == GameState::InGame; ++life) {
            Game().Lives().OnRemoveLife();
            Step();
        }
    }
    // Presses the home button of the page shown, once it takes touches, and waits for the home
    // page to take them.
    void GoHome() {
        const GamePages& pages = Game().Pages();
        // Each state has a home button on its own page: the win page, the lose page and, for any
        // other state, the page shown in play.
        engine::SceneObject* button = (GameManager::CurrentState() == GameState::EndWin    ? pages.winHome
                                       : GameManager::CurrentState() == GameState::EndLose ? pages.loseHome
                                                                                           : pages.goHome)
                                          .Get();
        // The page may have just begun to fade in, and a click would be lost before it takes
        // touches.
        StepSeconds(1.0f);
        Click(*button);
        StepSeconds(1.0f);
    }

    HomeLevelList home;
};

// One player's path through a win, a loss and a level left halfway. After each return home the
// selection and the caption must name the level to play next.
TEST_F(HomeLevelListTest, AWinFocusesTheNextLevelAndALossTheSameOneAgain) {
    ASSERT_EQ(GameManager::CurrentState(), GameState::InGame); // on the first level
    GoHome(); // the list comes to the level played, at the bottom of the list
    EXPECT_EQ(Focused(), 0);
    EXPECT_EQ(Caption(), "Play level 0");
    EXPECT_FALSE(Locked(0));
    EXPECT_EQ(Number(0), "0");
    EXPECT_EQ(LitStars(0), 0);
    EXPECT_TRUE(Locked(1));
    EXPECT_TRUE(Locked(2));
    Click(home.playButton->Object());
    ASSERT_EQ(Game().Loader().CurrentLevelData(), Level(0));

    StepSeconds(1.0f);
    WinAtOnce();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    GoHome();
    ASSERT_EQ(GameManager::CurrentState(), GameState::Home);
    EXPECT_EQ(Focused(), 1);
    EXPECT_EQ(Caption(), "Play level 1");
    EXPECT_FALSE(Locked(1)) << "the win unlocked it";
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(0));

    Click(home.playButton->Object());
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_EQ(Game().Loader().CurrentLevelData(), Level(1));

    LoseAllLives();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndLose);
    GoHome();
    // The loss keeps the focus on level 1, and level 2 below is still locked, as only a win opens
    // the next level.
    EXPECT_EQ(Focused(), 1);
    EXPECT_EQ(Caption(), "Play level 1");
    EXPECT_TRUE(Locked(2));

    // Going home during play focuses the level being played too.
    ClickCell(0);
    Click(home.playButton->Object());
    ASSERT_EQ(Game().Loader().CurrentLevelData(), Level(0));
    GoHome();
    EXPECT_EQ(Focused(), 0);
}

// Wins level 0 so that level 1 is open and selected, then clicks a locked cell and an open one and
// compares what each click changes.
TEST_F(HomeLevelListTest, ALockedCellCannotBeClickedAndAnotherCellTakesTheHighlight) {
    // Set before the win because the in-game shortcut plays no real match; the two stars must
    // still show in the list afterwards.
    Level(0)->SetStarCount(2);
    WinAtOnce();
    GoHome();
    ASSERT_EQ(Focused(), 1);
    EXPECT_EQ(LitStars(0), 2);

    // The click lands on a cell that is locked, so the selection, the highlight and the caption
    // must all stay as they were.
    ClickCell(2);
    EXPECT_EQ(Focused(), 1) << "level 2 is locked";
    EXPECT_FALSE(Highlighted(2));
    EXPECT_EQ(Caption(), "Play level 1");

    ClickCell(0);
    EXPECT_EQ(Focused(), 0);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(Highlighted(1));
    EXPECT_EQ(Caption(), "Play level 0");

    // The play button must follow the selection made by hand, not the level that the win had
    // focused.
    Click(home.playButton->Object());
    EXPECT_EQ(Game().Loader().CurrentLevelData(), Level(0));
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
}

} // namespace
