// Playing the daily puzzle in the assembled game, as a player does: the daily button plays
// today's puzzle, its win is stored under the day and leads home, the calendar shows done and
// priced days, and a missed day is paid for only when the coins are there.
#include "app/DailyPuzzleFlow.h"

#include "app/Bot.h"
#include "app/GamePages.h"
#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DatePicker.h"
#include "engine/services/ShortDate.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/home/PlayDailyPuzzleButton.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/PlaySceneTest.h"

#include <gtest/gtest.h>

namespace {

const engine::DateTime today{2027, 1, 4}; // a Monday: an easy puzzle the bot always wins

class DailyPuzzleFlowTest : public PlaySceneTest {
protected:
    DailyPuzzleFlowTest() {
        engine::SetCurrentCulture("en-US");
        Flow().today = [] { return today; };
        GoHome();
    }
    void TearDown() override {
        engine::SetCurrentCulture({});
        PlaySceneTest::TearDown();
    }

    DailyPuzzleFlow& Flow() { return *Game().Pages().daily.flow; }
    const std::string& Current() {
        return KV::LevelManagement::LevelLoader::Instance()->CurrentLevelData()->Name();
    }
    void GoHome() {
        Click(*Game().Pages().goHome);
        StepSeconds(1.0f);
        ASSERT_EQ(GameManager::CurrentState(), GameState::Home);
    }
    // Plays the level with the greedy bot to its end, as a player would.
    void PlayToTheEnd() {
        Bot bot(Game(), BotStrategy::Greedy, 1);
        for (int step = 0; step < 60 * 300 && GameManager::CurrentState() == GameState::InGame; ++step) {
            bot.BeforeFrame();
            Step();
        }
        StepSeconds(1.0f); // the win page fades in
    }
    engine::Text& Text(const char* name) {
        engine::SceneObject* object = Game().Scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponentInChildren<engine::Text>(true);
    }
};

TEST_F(DailyPuzzleFlowTest, TheButtonPlaysTodaysPuzzleWhoseWinIsStoredAndLeadsHome) {
    PlayDailyPuzzleButton& button = *Game().Pages().dailyPuzzle.button;
    EXPECT_EQ(button.Date(), today);
    EXPECT_EQ(Text("PlayDailyPuzzleButton").GetText(), "Play 1/4/2027");
    EXPECT_EQ(Text("Streak").GetText(), "No streak yet");

    Click(button.Object());
    StepSeconds(1.0f);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_EQ(Current(), "Daily_2027-01-04");

    PlayToTheEnd();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_GT(engine::Storage::GetInt("ProgressionData_Daily_2027-01-04__StarCount"), 0);
    EXPECT_FALSE(Game().Pages().winContinue->ActiveInHierarchy()) << "no next level after a day";
    ASSERT_TRUE(Game().Pages().daily.winHome->ActiveInHierarchy());
    Click(*Game().Pages().daily.winHome);
    StepSeconds(1.0f);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    EXPECT_EQ(Text("Streak").GetText(), "1 day in a row");

    // A main level afterwards has its continue button back.
    LoadLevel("Level_01");
    PlayToTheEnd();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_TRUE(Game().Pages().winContinue->ActiveInHierarchy());
    EXPECT_FALSE(Game().Pages().daily.winHome->ActiveInHierarchy());
}

TEST_F(DailyPuzzleFlowTest, TheCalendarShowsDoneAndPricedDaysAndAMissedDayIsPaidOnlyWithTheCoins) {
    engine::Storage::SetInt("ProgressionData_Daily_2027-01-03__StarCount", 3);
    Click(*Game().Pages().daily.calendarButton);
    Step();
    const engine::DatePicker& calendar = *Game().Pages().dailyPuzzle.calendar;
    ASSERT_TRUE(calendar.IsShown());
    EXPECT_TRUE(calendar.IsMarked({2027, 1, 3}));
    EXPECT_TRUE(calendar.IsPriced({2027, 1, 1}));
    EXPECT_FALSE(calendar.IsPriced({2027, 1, 3})) << "done, so free";
    EXPECT_FALSE(calendar.CanPick({2027, 1, 5})) << "tomorrow";
    EXPECT_FALSE(calendar.CanPick({2026, 12, 4})) << "31 days back";
    EXPECT_TRUE(calendar.CanPick({2026, 12, 5}));
    EXPECT_TRUE(Text("CalendarNote").Object().ActiveInHierarchy());
    // Drawn over the calendar's panel, with the veil under it.
    const engine::Transform& calendarObject = calendar.Object().GetTransform();
    EXPECT_EQ(calendarObject.Children().back(), &Text("CalendarNote").Object().GetTransform());
    EXPECT_EQ(calendarObject.Children().front()->Object().Name(), "CalendarVeil");
    EXPECT_EQ(Text("CalendarNote").GetText(), "Missed days before yesterday cost 100 coins.");

    // Too few coins: nothing is spent, nothing is bought, and the player is told.
    UIFlyingObjController::SetMoneyAmount(40);
    EXPECT_FALSE(Flow().Play({2027, 1, 1}));
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), 40);
    EXPECT_FALSE(engine::Storage::HasKey("ProgressionData_Daily_2027-01-01__Unlocked"));
    Step();
    EXPECT_EQ(Text("DailyMessage").GetText(), "A missed day costs 100 coins; you have 40.");
    EXPECT_TRUE(Text("DailyMessage").Object().ActiveInHierarchy());
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);

    // Enough: the day is bought and played, and buying it again is not asked.
    UIFlyingObjController::SetMoneyAmount(250);
    EXPECT_TRUE(Flow().Play({2027, 1, 1}));
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), 150);
    EXPECT_EQ(engine::Storage::GetInt("ProgressionData_Daily_2027-01-01__Unlocked"), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(Current(), "Daily_2027-01-01");
    GoHome();
    EXPECT_TRUE(Flow().Play({2027, 1, 1}));
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), 150);

    // Yesterday and today are free; later days and days beyond the calendar are not offered.
    UIFlyingObjController::SetMoneyAmount(0);
    EXPECT_TRUE(Flow().Play({2027, 1, 3}));
    EXPECT_FALSE(Flow().Play({2027, 1, 5}));
    EXPECT_FALSE(Flow().Play({2026, 11, 1}));
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), 0);
}

} // namespace
