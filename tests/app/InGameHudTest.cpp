// The display over play in the assembled game: the completion bar filled by real matches, the
// level caption, the praise picture at a match, and the first level's tutorial overlay, which
// stops the board while it is up, keeps the touches on it from the cards beneath and gives the
// board back the motion of its level when it closes.
#include "app/InGameHud.h"

#include "app/AssetNames.h"
#include "app/GamePages.h"
#include "engine/media/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridScrolling.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/hud/CompletionSlider.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/hud/InGameFeedbackText.h"
#include "game/hud/LevelName.h"
#include "tests/support/PlaySceneTest.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

// 3 lanes of `rows` rows of Aces. A resting board does not move; a running one creeps toward
// the line from close by, slowly enough that no card reaches it during a test.
std::string Board(bool scrolls, std::string_view tutorial = "", int rows = 2) {
    // The doubled braces are literal ones for fmt. With Ace as both the lowest and the highest
    // value, any three cards make a match. The spawn limit is rows times 3, so 2 rows give 6,
    // exactly the size of the board. An empty tutorial name gives a level without an overlay.
    return fmt::format(
        R"({{"seed": 5, "scrollGrid": {0}, "scrollSpeed": 0.2, "spawnOffset": 0, "width": 3, "height": {1},
        "spawnQuantityLimit": {2}, "minValue": "Ace", "maxValue": "Ace", "inventoryVerticalOffset": -6,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0, "uiftue": "{3}"}})",
        scrolls ? "true" : "false", rows, rows * 3, tutorial);
}

// Loads small boards made of Aces and reads the display through the objects that draw it, so a
// test can tap any card and know that the third one completes a match.
class InGameHudTest : public PlaySceneTest {
protected:
    const InGameHud& Hud() { return Game().Pages().hud; }
    FtueContainer& Tutorial() { return *Game().Pages().tutorial; }
    engine::Bar& CompletionBar() { return *Hud().completion->slider.Get(); }
    std::string Caption() { return Hud().levelName->textLevel->GetText(); }
    // The overlay now up, or null when the container holds no copy. It is looked up anew on each
    // call, since a level start can change it.
    FtueBase* Overlay() {
        engine::SceneObject* copy = Tutorial().CurrentFtue();
        return copy != nullptr ? copy->GetComponent<FtueBase>() : nullptr;
    }
    // The z position of the scrolling board, which goes down as the board moves.
    float BoardDepth() { return Game().Scrolling().GetTransform().Position().z; }
    // Looks at 8 rows, more than the boards here have, so cards dealt beyond the expected rows
    // would be counted too.
    int CardsOnBoard() {
        int cards = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 3; ++x) {
                cards += CardAt(x, y) != nullptr ? 1 : 0;
            }
        }
        return cards;
    }
    // A tap on whatever covers the card: the finger goes down at its place and comes up there.
    void TapOver(const Item& card) {
        TapScreen(ScreenPosition(card));
        Step();
    }
};

// Follows the bar through one match and into the next level: its maximum is the number of cards
// dealt, and its value rises by the cards cleared.
TEST_F(InGameHudTest, TheBarCountsTheDealtCardsFillsAtEveryMatchAndEmptiesAtTheNextLevel) {
    LoadRecord(Board(false, "", 3));
    WaitForFlights();
    EXPECT_FLOAT_EQ(CompletionBar().Max(), 9.0f);
    EXPECT_EQ(CardsOnBoard(), 9);
    EXPECT_FLOAT_EQ(CompletionBar().Value(), 0.0f);

    std::vector<int> added;
    Subscriptions listening;
    listening.Add(CompletionSliderEvents::AddCompletion, this,
                  [&added](int cleared) { added.push_back(cleared); });
    // Two Aces go to the bar and land before the third is tapped, so the match can come only from
    // the last tap.
    for (int i = 0; i < 2; ++i) {
        Tap(*BoardCards(EntityValue::Ace).front());
        WaitForFlights();
    }
    Tap(*BoardCards(EntityValue::Ace).front());
    // Waits for the match event itself, as the time a card needs to fly is not fixed here. The
    // limit of 300 frames makes a missing match fail the check below and not hang the test.
    for (int frames = 0; added.empty() && frames < 300; ++frames) {
        Step();
    }
    // Ends the listening as soon as the match has been seen, so the list checked next holds
    // nothing from later.
    listening.RemoveAll();
    ASSERT_EQ(added, std::vector<int>{3}) << "the match adds the bar's three cards";
    // Half of the fill time, so the value has to lie strictly between 0 and 3.
    StepSeconds(0.25f);
    EXPECT_GT(CompletionBar().Value(), 0.0f);
    EXPECT_LT(CompletionBar().Value(), 3.0f) << "filling over half a second";
    // 0.25 and 0.3 make 0.55 seconds, just past the half second of the fill.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(CompletionBar().Value(), 3.0f);

    // The next level: the bar is empty before its first card is dealt.
    std::vector<float> maxAtSpawn;
    // Notes the maximum at each spawn, which shows the order of events inside the load. Without a
    // reset before the deal, the first entry would build on the old 9 and not be 1.
    listening.Add(KV::Grid::GridCellEvents::EntitySpawned, this,
                  [this, &maxAtSpawn] { maxAtSpawn.push_back(CompletionBar().Max()); });
    LoadRecord(Board(false));
    listening.RemoveAll();
    ASSERT_FALSE(maxAtSpawn.empty());
    EXPECT_FLOAT_EQ(maxAtSpawn.front(), 1.0f) << "reset, then raised by the first card";
    EXPECT_FLOAT_EQ(CompletionBar().Max(), 6.0f);
    EXPECT_FLOAT_EQ(CompletionBar().Value(), 0.0f);
}

// Makes a real match and follows the picture through its alpha: 0 before, 1 just after the match,
// and 0 again when the animation has ended.
TEST_F(InGameHudTest, AMatchShowsAPraisePictureThatPopsUpAndFades) {
    LoadRecord(Board(false));
    WaitForFlights();
    const engine::Image& picture = *Hud().praise->imageToChange.Get();
    EXPECT_FLOAT_EQ(picture.Color().a, 0.0f) << "hidden until a match";
    for (int i = 0; i < 2; ++i) {
        Tap(*BoardCards(EntityValue::Ace).front());
        WaitForFlights();
    }
    Tap(*BoardCards(EntityValue::Ace).front());
    // Runs until a sprite has been chosen, again with a limit on the frames so that a missing
    // match ends in a failed check.
    for (int frames = 0; !Hud().praise->LastShownSprite() && frames < 300; ++frames) {
        Step();
    }
    ASSERT_TRUE(Hud().praise->LastShownSprite().has_value()) << "the match asked for praise";
    EXPECT_THAT(picture.Picture(), testing::AnyOf("praise_nice", "praise_great", "praise_perfect"));
    // The trigger is set at the match; the animator needs a frame to take it and show the picture.
    Step();
    EXPECT_FALSE(Hud().praise->animator->IsTriggerSet("Play")) << "the animation took its trigger";
    EXPECT_FLOAT_EQ(picture.Color().a, 1.0f) << "shown";
    StepSeconds(1.5f); // it pops up, holds and fades in about a second
    EXPECT_FLOAT_EQ(picture.Color().a, 0.0f) << "faded away after its animation";
}

// The caption shows the index in the main list, counted from 0: Level_03 stands third and reads 2.
// A record loaded by the test is not in that list and gets -1.
TEST_F(InGameHudTest, TheCaptionNamesTheLevelsPlaceInTheMainList) {
    LoadLevel("Level_01");
    EXPECT_EQ(Caption(), "Level 0");
    LoadLevel("Level_03");
    EXPECT_EQ(Caption(), "Level 2");
    LoadRecord(Board(false));
    EXPECT_EQ(Caption(), "Level -1") << "a level outside the main list";
}

// Taps the same spot three times: during the pop-in, when the overlay is ready to close, and after
// it has gone. Only the last tap may take the card.
TEST_F(InGameHudTest, TheTutorialStopsTheBoardIgnoresTapsDuringItsPopInAndKeepsThemFromTheCards) {
    LoadRecord(Board(true, Assets::Templates::firstLevelTutorial));
    StepSeconds(1.7f);
    EXPECT_EQ(Overlay(), nullptr) << "it appears 1.8 seconds after the level start";
    EXPECT_TRUE(Game().Scrolling().Scrolling());
    // 1.7 and 0.15 make 1.85 seconds, just past the delay of 1.8.
    StepSeconds(0.15f);
    FtueBase* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(Game().Scrolling().Scrolling()) << "the board stops under the overlay";
    // Kept to show later that the board stood still under the overlay and moved on after it
    // closed.
    const float stoppedAt = BoardDepth();

    Item& card = FindCard(EntityValue::Ace);
    // Asks the interface what lies under the card's place, so the taps below are known to meet the
    // overlay first.
    const engine::SceneObject* over = Game().Ui().HitTest(ScreenPosition(card));
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->Name(), Assets::Templates::firstLevelTutorial) << "the overlay covers the card";
    TapOver(card); // during the pop-in
    EXPECT_TRUE(BarCards().empty()) << "the touch did not reach the card";
    EXPECT_FALSE(overlay->AnimationDone());
    EXPECT_EQ(Overlay(), overlay);

    // Long enough for the pop-in to end; from here on a tap closes the overlay.
    StepSeconds(0.7f);
    ASSERT_TRUE(overlay->AnimationDone());
    EXPECT_FLOAT_EQ(BoardDepth(), stoppedAt);
    TapOver(card);
    EXPECT_TRUE(BarCards().empty()) << "the tap that closes the overlay takes no card";
    EXPECT_TRUE(Game().Scrolling().Scrolling()) << "the board moves again";
    // Touches pass through from the moment of closing, though the overlay is still fading out and
    // is gone only after the wait below.
    EXPECT_FALSE(overlay->overlayGroup->BlocksTouches());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(overlay->overlayGroup->Opacity(), 0.0f);
    EXPECT_LT(BoardDepth(), stoppedAt);

    Tap(card);
    WaitForFlights();
    EXPECT_EQ(BarCards(), std::vector<Item*>{&card}) << "the closed overlay lets the board be played";
}

// The counterpart for a board that does not scroll: closing must bring back the motion the level
// had, not simply start the board.
TEST_F(InGameHudTest, ClosingTheTutorialOfABoardAtRestLeavesItAtRest) {
    LoadRecord(Board(false, Assets::Templates::firstLevelTutorial));
    // 0.8 seconds past the delay of 1.8, so the pop-in has ended and the tap can close the
    // overlay.
    StepSeconds(2.6f);
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_TRUE(Overlay()->AnimationDone());
    const float depth = BoardDepth();
    TapOver(FindCard(EntityValue::Ace));
    EXPECT_FALSE(Overlay()->overlayGroup->BlocksTouches()) << "closed";
    StepSeconds(1.0f);
    EXPECT_FALSE(Game().Scrolling().Scrolling());
    EXPECT_FLOAT_EQ(BoardDepth(), depth);
}

// Leaves a level one second in, before its overlay is due, for a level without a tutorial.
TEST_F(InGameHudTest, ALevelStartWithinTheDelayCallsOffTheTutorialOfTheLevelLeft) {
    LoadRecord(Board(true, Assets::Templates::firstLevelTutorial));
    StepSeconds(1.0f);
    LoadRecord(Board(true));
    // Three seconds after the first start, well past its delay of 1.8, so an overlay that had not
    // been called off would be up by now.
    StepSeconds(2.0f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Tutorial().GetTransform().ChildCount(), 0u);
    EXPECT_TRUE(Game().Scrolling().Scrolling()) << "no stray overlay stopped the new board";

    // The card reaches the bar, so nothing invisible is left over the board to catch the touch.
    Tap(FindCard(EntityValue::Ace));
    WaitForFlights();
    EXPECT_EQ(BarCards().size(), 1u);
}

} // namespace
