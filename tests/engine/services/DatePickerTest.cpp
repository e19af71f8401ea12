// The calendar control: its arithmetic, and a month grid pressed with a finger as a player does,
// with limits, disabled dates and weekdays, and the month buttons.
#include "engine/services/DatePicker.h"

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace engine {
namespace {

// The years are chosen for the leap rules: 2024 divides by 4, 1900 by 100 but not by 400, and 2000
// by 400, so their Februaries have 29, 28 and 29 days. Years count from 1, which makes year 0
// invalid and the 1st of January of year 1, a Monday, the first date.
TEST(CalendarDates, WeekdaysMonthLengthsAndValidity) {
    EXPECT_EQ(WeekdayOf(DateTime{1, 1, 1}), Weekday::Monday);
    EXPECT_EQ(WeekdayOf(DateTime{2024, 5, 14}), Weekday::Tuesday);
    EXPECT_EQ(WeekdayOf(DateTime{2000, 2, 29}), Weekday::Tuesday);
    EXPECT_EQ(WeekdayOf(DateTime{1970, 1, 1}), Weekday::Thursday);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_TRUE(IsValidDate(DateTime{2024, 4, 30}));
    EXPECT_FALSE(IsValidDate(DateTime{2024, 4, 31}));
    EXPECT_FALSE(IsValidDate(DateTime{2023, 2, 29}));
    EXPECT_FALSE(IsValidDate(DateTime{0, 1, 1}));
    DateTime later = DateTime{2024, 5, 14};
    later.hour = 23;
    EXPECT_EQ(CompareDates(later, DateTime{2024, 5, 14}), 0); // the time of day plays no part
    EXPECT_LT(CompareDates(DateTime{2024, 5, 13}, DateTime{2024, 5, 14}), 0);
    EXPECT_EQ(MonthTitle(2024, 5), "May 2024");
}

// Puts one picker in the middle of the UI scene. The tests call Show, step a frame, then press the
// picker's own buttons; what was chosen comes back through the callback into picked, and the text
// and state of the buttons show the rest.
class DatePickerTest : public UiScene {
protected:
    DatePickerTest() {
        SceneObject& object = Element("Calendar", root, {0.5f, 0.5f}, {0.0f, 0.0f}, DatePicker::panelSize);
        picker = &object.AddComponent<DatePicker>();
    }

    // A finger goes down on the button and comes up there.
    void Press(const Button& button) {
        // The rectangle is read at the moment of the press, and the tests press only after a frame
        // has been stepped since Show. The same point for down and up makes it a tap, not a drag.
        const glm::vec2 middle = button.Object().GetComponent<RectTransform>()->ScreenRect().Center();
        Tap(middle, middle);
    }

    // May 2024, from the 3rd of May to the 10th of June, without the 20th of May or any Sunday.
    DatePickerOptions MayOptions() const {
        // Each kind of restriction appears once, so a test can press a day barred by exactly one
        // of them: the 2nd by the earliest date, the 20th by its date, the 19th by being a Sunday.
        DatePickerOptions options;
        options.defaultDate = DateTime{2024, 5, 14};
        options.earliest = DateTime{2024, 5, 3};
        options.latest = DateTime{2024, 6, 10};
        options.disabledDates = {DateTime{2024, 5, 20}};
        options.disabledWeekdays = {Weekday::Sunday};
        return options;
    }

    // Set once by the constructor; the component belongs to its scene object, so it is not deleted
    // here.
    DatePicker* picker = nullptr;
    // One entry for each call of the callback, so an empty vector means that no pick was reported.
    std::vector<DateTime> picked;
};

TEST_F(DatePickerTest, OnlyDaysWithinTheLimitsAndNotDisabledCanBePicked) {
    EXPECT_FALSE(picker->IsShown());
    ASSERT_TRUE(picker->Show(MayOptions(), [this](DateTime date) { picked.push_back(date); }));
    scene.Step(frame);
    ASSERT_TRUE(picker->IsShown());
    EXPECT_EQ(picker->Title()->GetText(), "May 2024");
    // The 1st of May 2024 is a Wednesday: the fourth cell of the first week.
    EXPECT_EQ(picker->DayButton(1)->Object().Name(), "Day_3");
    // A day the month does not have gives a null pointer, so callers must check before using the
    // button.
    EXPECT_EQ(picker->DayButton(32), nullptr);

    for (const int day : {2, 20, 19}) { // before the earliest, a disabled date, a Sunday
        Press(*picker->DayButton(day));
        // A press on a barred day must neither report a date nor close the calendar, which is why
        // the next day can be pressed without another Show.
        EXPECT_TRUE(picked.empty()) << "day " << day;
        EXPECT_TRUE(picker->IsShown());
    }
    Press(*picker->DayButton(21));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (DateTime{2024, 5, 21}));
    EXPECT_FALSE(picker->IsShown()); // a pick closes it
}

TEST_F(DatePickerTest, TheMonthButtonsStayWithinTheLimits) {
    ASSERT_TRUE(picker->Show(MayOptions(), [this](DateTime date) { picked.push_back(date); }));
    scene.Step(frame);
    Press(*picker->PreviousMonthButton()); // April has no day from the 3rd of May on
    EXPECT_EQ(picker->Title()->GetText(), "May 2024");
    Press(*picker->NextMonthButton());
    EXPECT_EQ(picker->Title()->GetText(), "June 2024");
    // The limit shows in the button's state, and the press that follows makes sure the month stays
    // put as well.
    EXPECT_FALSE(picker->NextMonthButton()->Interactable()); // July starts after the 10th of June
    Press(*picker->NextMonthButton());
    EXPECT_EQ(picker->Title()->GetText(), "June 2024");

    Press(*picker->DayButton(11)); // after the latest date
    EXPECT_TRUE(picked.empty());
    // The limits themselves count as allowed: the 10th of June is the latest date and can be
    // picked, while the 11th cannot.
    Press(*picker->DayButton(10));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (DateTime{2024, 6, 10}));
}

TEST_F(DatePickerTest, ADefaultOutsideTheLimitsOpensOnTheNearestMonthAndNoLimitsLetEveryDayThrough) {
    DatePickerOptions options = MayOptions();
    // December 2023 lies before the earliest date, the 3rd of May 2024, so the calendar opens on
    // May 2024 instead of refusing.
    options.defaultDate = DateTime{2023, 12, 25};
    // Showing without a callback is allowed.
    ASSERT_TRUE(picker->Show(options, nullptr));
    EXPECT_EQ(picker->ShownMonth(), 5);
    EXPECT_EQ(picker->ShownYear(), 2024);

    // Shown over the calendar that is still open, with no limits left from the options before: the
    // 29th of February 2024 is outside May's limits and can now be picked.
    DatePickerOptions open;
    open.defaultDate = DateTime{2024, 2, 1};
    ASSERT_TRUE(picker->Show(open, [this](DateTime date) { picked.push_back(date); }));
    scene.Step(frame);
    Press(*picker->DayButton(29));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (DateTime{2024, 2, 29}));
}

TEST_F(DatePickerTest, ImpossibleOptionsAreRefused) {
    DatePickerOptions reversed = MayOptions();
    // Swaps the dates inside the two optionals, both set by MayOptions, so the range runs from the
    // 10th of June back to the 3rd of May.
    std::swap(*reversed.earliest, *reversed.latest);
    EXPECT_FALSE(picker->Show(reversed, nullptr));
    DatePickerOptions noSuchDay = MayOptions();
    // This date also lies before the earliest one, but unlike a real date outside the limits it is
    // refused, not moved to the nearest month.
    noSuchDay.defaultDate = DateTime{2024, 2, 30};
    EXPECT_FALSE(picker->Show(noSuchDay, nullptr));
    EXPECT_FALSE(picker->IsShown());
    // One warning for each refusal, in the order of the two calls.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].text,
              "The date picker's earliest date comes after its latest date; it stays closed.");
    EXPECT_EQ(log.Entries()[1].text,
              "The date picker was given a date that does not exist; it stays closed.");
}

TEST(CalendarDaysTest, DaysAreAddedAcrossMonthsYearsAndLeapDays) {
    struct Case {
        engine::DateTime from;
        long long days;
        engine::DateTime expected;
    };
    // Beyond plain steps, the table holds both ends of the calendar: 5 days before 0001-01-01
    // stays there, and 10 days after 9999-12-30 stops at 9999-12-31. The large step checks the
    // count over many leap years: 738879 days after 0001-01-01 is 2023-12-26.
    const Case cases[] = {
        {{2026, 12, 25}, 7, {2027, 1, 1}},    {{2027, 1, 1}, -1, {2026, 12, 31}},
        {{2024, 2, 28}, 1, {2024, 2, 29}},    {{2024, 2, 29}, 1, {2024, 3, 1}},
        {{2023, 2, 28}, 1, {2023, 3, 1}},     {{2000, 1, 1}, 366, {2001, 1, 1}},
        {{1900, 2, 28}, 1, {1900, 3, 1}},     {{2026, 12, 25, 13, 5, 0}, 0, {2026, 12, 25}},
        {{1, 1, 1}, -5, {1, 1, 1}},           {{9999, 12, 30}, 10, {9999, 12, 31}},
        {{2026, 3, 31}, -31, {2026, 2, 28}},  {{1, 1, 1}, 738879, {2023, 12, 26}},
    };
    for (const Case& c : cases) {
        const DateTime got = AddDays(c.from, c.days);
        EXPECT_EQ(got, c.expected) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days
                                   << " gave " << got.year << "-" << got.month << "-" << got.day;
        // Results in years 1 and 9999 are left out because they were held at the ends: there the
        // day numbers differ by 0 and 1, not by the -5 and 10 asked for.
        if (got == c.expected && c.expected.year > 1 && c.expected.year < 9999) {
            EXPECT_EQ(engine::DayNumber(got) - engine::DayNumber(c.from), c.days);
        }
    }
}

TEST_F(DatePickerTest, DoneAndPricedDaysAreDrawnApartAndStayPickable) {
    DatePickerOptions options = MayOptions();
    options.markedDates = {DateTime{2024, 5, 7}};
    options.pricedDates = {DateTime{2024, 5, 8}};
    ASSERT_TRUE(picker->Show(options, [this](DateTime date) { picked.push_back(date); }));
    scene.Step(frame);
    // Reads the colour of the image on the day's button. The 9th serves as the plain day to
    // compare with: it is within the limits and neither disabled, marked nor priced.
    const auto colour = [this](int day) {
        return picker->DayButton(day)->Object().GetComponent<Image>()->Color();
    };
    EXPECT_NE(colour(7), colour(9)) << "a day done looks done";
    EXPECT_NE(colour(8), colour(9)) << "a day that costs looks apart";
    EXPECT_NE(colour(7), colour(8));
    EXPECT_TRUE(picker->IsMarked(DateTime{2024, 5, 7}));
    // Marked and priced are separate: the 8th is priced without being marked.
    EXPECT_FALSE(picker->IsMarked(DateTime{2024, 5, 8}));
    EXPECT_TRUE(picker->IsPriced(DateTime{2024, 5, 8}));
    Press(*picker->DayButton(7));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], (DateTime{2024, 5, 7}));
}

} // namespace
} // namespace engine
