// The calendar date picker: a month of days laid out as a grid of buttons, a week to a row
// starting on Sunday, under the month's name and a button each way to the month before and
// after. It is shown with a default date (its month is shown first and its day is marked),
// optionally an earliest and a latest date, dates and weekdays that cannot be picked, and a
// callback; a press on a day that can be picked closes the picker and calls the callback with
// that day at midnight. Days that cannot be picked are greyed and do not react; the month
// buttons do not go to a month with no day inside the earliest and latest dates.
//
// The picker builds its widgets under its own object when it wakes; the object needs a layout
// rectangle under a drawing surface, sized panelSize (interface units) for the grid to fit. It
// stays closed (its panel off) until shown.
//
// Calendar arithmetic (proleptic Gregorian calendar, years 1 to 9999) comes with it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/services/DateTime.h"

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Button;
class Image;
class Text;

enum class Weekday { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

bool IsLeapYear(int year);
// 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
// A year from 1 to 9999, a month from 1 to 12 and a day that the month has.
bool IsValidDate(const DateTime& date);
Weekday WeekdayOf(const DateTime& date);
// Compares the dates only (the time of day plays no part): negative, 0 or positive.
int CompareDates(const DateTime& a, const DateTime& b);
// Days from 1 January of year 1 to the date (0 for that day); the time of day plays no part.
long long DayNumber(const DateTime& date);
// The date `days` days after `date` (before it when negative), at midnight; the result is
// brought within years 1 to 9999.
DateTime AddDays(const DateTime& date, long long days);
// "May 2024".
std::string MonthTitle(int year, int month);

struct DatePickerOptions {
    DateTime defaultDate;
    std::optional<DateTime> earliest; // none: no limit
    std::optional<DateTime> latest;   // none: no limit
    std::vector<DateTime> disabledDates;
    std::vector<Weekday> disabledWeekdays;
    // Days shown as done (drawn in gold) and days shown as costing something (drawn tinted);
    // both stay pickable unless disabled.
    std::vector<DateTime> markedDates;
    std::vector<DateTime> pricedDates;
};

class DatePicker : public Behaviour {
public:
    using Callback = std::function<void(DateTime picked)>;

    static constexpr glm::vec2 panelSize{1040.0f, 1140.0f}; // units
    static constexpr float cellSize = 140.0f;               // units, a day button
    static constexpr int gridCells = 42;                    // six weeks

    DatePicker() = default;

    // Told each time the picker opens (true) or closes (false), whoever closed it.
    std::function<void(bool shown)> onShownChanged;

    // Opens on the month of the default date (brought within the limits). False, with a warning
    // and nothing shown, for an invalid date among the options or an earliest date after the
    // latest one.
    bool Show(const DatePickerOptions& options, Callback onPicked);
    // Closes without calling back.
    void Hide();
    bool IsShown() const;

    // Changes the month shown; false when there is none that way within the limits.
    bool ShowPreviousMonth();
    bool ShowNextMonth();
    int ShownYear() const { return year_; }
    int ShownMonth() const { return month_; }

    // Whether the options of the last Show let the date be picked.
    bool CanPick(const DateTime& date) const;
    // Whether the options of the last Show mark the date as done, or as costing something.
    bool IsMarked(const DateTime& date) const;
    bool IsPriced(const DateTime& date) const;

    // The widgets, for frontends and tests. The button of a day of the month shown, nullptr for
    // a day the month does not have.
    Button* DayButton(int day) const;
    Button* PreviousMonthButton() const { return previous_.Get(); }
    Button* NextMonthButton() const { return next_.Get(); }
    Text* Title() const { return title_.Get(); }

protected:
    void Awake() override;

private:
    struct DayCell {
        Handle<Button> button;
        Handle<Image> image;
        Handle<Text> label;
    };

    void Build();
    void Refresh();
    void OnDayClicked(int cell);
    bool MonthHasPickableRange(int year, int month) const;
    // The first cell of the month shown: its first day's weekday.
    int FirstCell() const;

    DatePickerOptions options_;
    Callback onPicked_;
    int year_ = 1;
    int month_ = 1;
    ObjectHandle panel_;
    Handle<Text> title_;
    Handle<Button> previous_;
    Handle<Button> next_;
    std::array<DayCell, gridCells> days_{};
};

} // namespace engine
