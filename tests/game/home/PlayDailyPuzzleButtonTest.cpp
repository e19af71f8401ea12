// The daily-puzzle button on the home screen of the assembled game, pressed as a player does:
// the caption it takes from a date, the date its channel carries, and the calendar beside it
// feeding it a picked day.
#include "game/home/PlayDailyPuzzleButton.h"

#include "app/GamePages.h"
#include "app/HomeExtras.h"
#include "engine/services/DatePicker.h"
#include "engine/services/ShortDate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/ui/UIGameStatePage.h"
#include "tests/support/PlaySceneTest.h"

#include <vector>

namespace {

engine::DateTime Date(int year, int month, int day) {
    engine::DateTime date;
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

class PlayDailyPuzzleButtonTest : public PlaySceneTest {
protected:
    PlayDailyPuzzleButtonTest() {
        engine::SetCurrentCulture("en-US");
        daily = HomeExtras::BuildDailyPuzzle(Game().Pages().home->Object());
        Click(*Game().Pages().goHome);
        StepSeconds(1.0f);
        EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    }
    void TearDown() override {
        listening.RemoveAll();
        engine::SetCurrentCulture({});
        PlaySceneTest::TearDown();
    }

    void Listen() {
        listening.Add(PlayDailyPuzzleButton::Clicked, this,
                      [this](engine::DateTime date) { raised.push_back(date); });
    }
    const engine::Text& Caption() const { return *daily.button->text.Get(); }

    HomeExtras::DailyPuzzle daily;
    std::vector<engine::DateTime> raised;
    Subscriptions listening;
};

TEST_F(PlayDailyPuzzleButtonTest, TheCaptionShowsTheDateAndAClickRaisesIt) {
    EXPECT_EQ(Caption().GetText(), "Daily puzzle"); // as made, until given a date
    Listen();
    Click(daily.button->Object()); // never given a date: the smallest one
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], engine::DateTime{});

    daily.button->UpdateDate(Date(2024, 5, 14));
    EXPECT_EQ(Caption().GetText(), "Play 5/14/2024");
    Click(daily.button->Object());
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], Date(2024, 5, 14));
}

TEST_F(PlayDailyPuzzleButtonTest, ADayPickedInTheCalendarIsOfferedOnTheButton) {
    engine::DatePickerOptions options;
    options.defaultDate = Date(2024, 5, 14);
    options.latest = Date(2024, 5, 31);
    ASSERT_TRUE(
        daily.calendar->Show(options, [this](engine::DateTime date) { daily.button->UpdateDate(date); }));
    Step();
    Click(daily.calendar->DayButton(9)->Object());
    EXPECT_FALSE(daily.calendar->IsShown());
    EXPECT_EQ(Caption().GetText(), "Play 5/9/2024");
    Listen();
    Click(daily.button->Object());
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], Date(2024, 5, 9));
}

} // namespace
