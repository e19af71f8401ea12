/*
 * Calendar arithmetic on plain year, month and day fields, and the month grid built on it. Awake
 * builds the widgets once; after that, opening the picker or turning the month sets year_ and
 * month_ and has Refresh repaint the same cells, so a change to the month or the options needs a
 * Refresh after it. A cell stands for no fixed date: FirstCell links cell numbers to days for
 * painting, lookups and presses alike. Show stores the options and callback that later steps read,
 * and a press takes the callback out, closes the panel and calls it last.
 */
#include "engine/services/DatePicker.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/core.h>
#include <string_view>

namespace engine {
namespace {

constexpr std::array<std::string_view, 12> monthNames{"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
// In the order of the Weekday values: FirstCell uses a weekday's number as the column of the 1st,
// so another order here would put the headings over the wrong days.
constexpr std::array<std::string_view, 7> weekdayNames{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

// The sizes have to fit panelSize together. Across, 2 x 30 of margin and 7 x 140 of cells make
// 1040. Down, 30 + 140 for the title row, 60 for the weekday names and 6 x 140 for the weeks make
// 1070 of the 1140 units.
constexpr float margin = 30.0f;        // units, inside the panel's edges
constexpr float headerHeight = 60.0f;  // units, the row of weekday names
constexpr float titleFontSize = 56.0f; // units
constexpr float dayFontSize = 48.0f;   // units
constexpr glm::vec4 pickableColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 unpickableColour{0.55f, 0.55f, 0.6f, 0.45f};
constexpr glm::vec4 markedColour{1.0f, 0.80f, 0.25f, 1.0f}; // a day done: gold
constexpr glm::vec4 pricedColour{0.70f, 0.85f, 1.0f, 1.0f}; // a day that costs: pale blue

// Goes by the calendar date alone, so a listed 5 May at 18:30 still matches the midnight date made
// for its cell.
bool Holds(const std::vector<DateTime>& dates, const DateTime& date) {
    return std::any_of(dates.begin(), dates.end(),
                       [&date](const DateTime& listed) { return CompareDates(listed, date) == 0; });
}

// An element placed from the top-left corner of its parent, by its own top-left corner.
RectTransform& PlaceTopLeft(SceneObject& object, glm::vec2 position, glm::vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors on the same corner, the size offset is the element's whole size and does
    // not follow the parent's. Heights count upwards, which is why callers pass a negative y to go
    // down the panel.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeOffset(size);
    return rect;
}

Text& AddLabel(SceneObject& object, std::string text, float fontSize) {
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    // The text lies over its button and is left out of hit tests, so that a press on the digits
    // reaches the button.
    label.SetRaycastTarget(false);
    return label;
}

void Fill(SceneObject& object) {
    auto& rect = object.AddComponent<RectTransform>();
    // Anchors at opposite corners with no size offset make the element as large as its parent.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeOffset({0.0f, 0.0f});
}

// Checks nothing and leaves the time at midnight. OnDayClicked may pass a day such as 0 or 32 and
// leaves it to CanPick to refuse it.
DateTime Date(int year, int month, int day) {
    DateTime date;
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

} // namespace

bool IsLeapYear(int year) {
    // Centuries are leap years only when 400 divides them: 2000 and 2024 are, 1900 and 2100 are
    // not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

bool IsValidDate(const DateTime& date) {
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// Adds up the whole years before the date, the whole months before it in its year, and the days
// before it in its month. A day that does not exist is not refused but runs on: 30 February 2024
// gets the number of 1 March.
long long DayNumber(const DateTime& date) {
    // Counted in the proleptic Gregorian calendar.
    const long long y = date.year - 1;
    // The divisions count the leap days of the years gone by. For 2024, y is 2023: 738395 + 505 -
    // 20 + 5 = 738885, the number of 1 January 2024.
    long long days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int month = 1; month < date.month; ++month) {
        days += DaysInMonth(date.year, month);
    }
    return days + date.day - 1;
}

DateTime AddDays(const DateTime& date, long long days) {
    constexpr long long first = 0;                    // 1 January of year 1
    const long long last = DayNumber({9999, 12, 31}); // 31 December 9999
    // Clamping the day count keeps the result a real date at either end: one day after 31 December
    // 9999 is that same day again.
    long long target = std::clamp(DayNumber(date) + days, first, last);
    DateTime result;
    // A year has 365 or 366 days: step by whole years from an estimate, then by months.
    result.year = static_cast<int>(target / 366) + 1;
    // No year is longer than 366 days, so the estimate is never too late and the loop only has to
    // go forwards. Day 738945 gives 2018 + 1 = 2019, and five steps reach 2024.
    while (DayNumber({result.year + 1, 1, 1}) <= target && result.year < 9999) {
        ++result.year;
    }
    target -= DayNumber({result.year, 1, 1});
    // target is now the day within the year, counted from 0. With 60 left in 2024, January takes
    // 31 and February 29, which leaves 0: the 1st of March.
    while (target >= DaysInMonth(result.year, result.month)) {
        target -= DaysInMonth(result.year, result.month);
        ++result.month;
    }
    result.day = static_cast<int>(target) + 1;
    return result;
}

// The 1 added gives day 0 the value of Monday, as Sunday is 0. Day 738945, 1 March 2024, gives
// 738946 % 7 = 5, a Friday.
Weekday WeekdayOf(const DateTime& date) {
    // 1 January of year 1 was a Monday.
    return static_cast<Weekday>((DayNumber(date) + 1) % 7);
}

int CompareDates(const DateTime& a, const DateTime& b) {
    if (a.year != b.year) {
        return a.year < b.year ? -1 : 1;
    }
    if (a.month != b.month) {
        return a.month < b.month ? -1 : 1;
    }
    if (a.day != b.day) {
        return a.day < b.day ? -1 : 1;
    }
    return 0;
}

std::string MonthTitle(int year, int month) {
    // A month out of range has no name to look up, so the title is the year alone.
    if (month < 1 || month > 12) {
        return fmt::format("{0}", year);
    }
    return fmt::format("{0} {1}", monthNames[static_cast<std::size_t>(month - 1)], year);
}

void DatePicker::Awake() {
    Build();
}

void DatePicker::Build() {
    Scene& scene = GetScene();
    // The other widgets hang under this panel, so switching it on or off opens or closes the whole
    // picker. IsShown reads that same switch, which leaves no separate flag to keep in step.
    SceneObject& panel = scene.CreateObject("DatePickerPanel", &Object().GetTransform(), false);
    Fill(panel);
    panel.AddComponent<Image>().SetPicture("panel");
    panel_ = panel.Handle();

    const float width = panelSize.x - 2.0f * margin;
    SceneObject& title = scene.CreateObject("Month", &panel.GetTransform());
    // The title takes the middle five of the seven columns: it starts at x 170 and is 700 wide,
    // ending where the next-month button begins, at 870.
    PlaceTopLeft(title, {margin + cellSize, -margin}, {width - 2.0f * cellSize, cellSize});
    title_ = title.GetHandle(&AddLabel(title, {}, titleFontSize));

    const auto monthButton = [&](std::string name, std::string picture, std::string arrow, float x) {
        SceneObject& object = scene.CreateObject(std::move(name), &panel.GetTransform());
        PlaceTopLeft(object, {x, -margin}, {cellSize, cellSize});
        object.AddComponent<Image>().SetPicture(std::move(picture));
        auto& button = object.AddComponent<Button>();
        SceneObject& label = scene.CreateObject("Arrow", &object.GetTransform());
        AddLabel(label, std::move(arrow), titleFontSize);
        return object.GetHandle(&button);
    };
    previous_ = monthButton("PreviousMonth", "button_previous", "<", margin);
    next_ = monthButton("NextMonth", "button_next", ">", margin + width - cellSize);
    previous_->AddClickListener([this] { ShowPreviousMonth(); });
    next_->AddClickListener([this] { ShowNextMonth(); });

    const float headerTop = -(margin + cellSize);
    for (std::size_t i = 0; i < weekdayNames.size(); ++i) {
        SceneObject& name = scene.CreateObject(std::string(weekdayNames[i]), &panel.GetTransform());
        PlaceTopLeft(name, {margin + static_cast<float>(i) * cellSize, headerTop}, {cellSize, headerHeight});
        AddLabel(name, std::string(weekdayNames[i]), dayFontSize * 0.75f);
    }

    const float gridTop = headerTop - headerHeight;
    for (int cell = 0; cell < gridCells; ++cell) {
        const float column = static_cast<float>(cell % 7);
        const int rowIndex = cell / 7; // whole weeks
        const float row = static_cast<float>(rowIndex);
        SceneObject& object = scene.CreateObject(fmt::format("Day_{0}", cell), &panel.GetTransform());
        // gridTop is -(30 + 140) - 60 = -230. Cell 9 is column 2 of row 1, so it goes to x = 30 +
        // 2 x 140 = 310 and y = -230 - 140 = -370.
        PlaceTopLeft(object, {margin + column * cellSize, gridTop - row * cellSize}, {cellSize, cellSize});
        auto& image = object.AddComponent<Image>();
        image.SetPicture("calendar_day");
        auto& button = object.AddComponent<Button>();
        // The listener keeps the cell number and not a date, because the button stands for another
        // day once the month changes.
        button.AddClickListener([this, cell] { OnDayClicked(cell); });
        SceneObject& label = scene.CreateObject("Number", &object.GetTransform());
        DayCell& day = days_[static_cast<std::size_t>(cell)];
        day.button = object.GetHandle(&button);
        day.image = object.GetHandle(&image);
        day.label = label.GetHandle(&AddLabel(label, {}, dayFontSize));
    }
}

bool DatePicker::Show(const DatePickerOptions& options, Callback onPicked) {
    const auto invalid = [](const std::optional<DateTime>& date) { return date && !IsValidDate(*date); };
    // The checks come before anything is stored, so a refused call leaves the options, callback
    // and month of the last accepted one as they were. The disabled, marked and priced lists are
    // not checked; a date there that does not exist matches no cell.
    if (!IsValidDate(options.defaultDate) || invalid(options.earliest) || invalid(options.latest)) {
        Log::Warning("The date picker was given a date that does not exist; it stays closed.");
        return false;
    }
    if (options.earliest && options.latest && CompareDates(*options.earliest, *options.latest) > 0) {
        Log::Warning("The date picker's earliest date comes after its latest date; it stays closed.");
        return false;
    }
    options_ = options;
    onPicked_ = std::move(onPicked);
    // Only the month shown is brought inside the limits; options_.defaultDate stays as given. With
    // a default of 10 May 2024 and a latest date of 20 April, April opens and none of its days
    // gets the selected picture.
    DateTime shown = options.defaultDate;
    if (options.earliest && CompareDates(shown, *options.earliest) < 0) {
        shown = *options.earliest;
    } else if (options.latest && CompareDates(shown, *options.latest) > 0) {
        shown = *options.latest;
    }
    year_ = shown.year;
    month_ = shown.month;
    if (SceneObject* panel = panel_.Get()) {
        panel->SetActive(true);
    }
    Refresh();
    // Told last, when the month is already painted. A Show on a picker that is open tells the
    // listener true again.
    if (onShownChanged) {
        onShownChanged(true);
    }
    return true;
}

void DatePicker::Hide() {
    // Read before the panel goes off, so that hiding a closed picker tells the listener nothing.
    const bool wasShown = IsShown();
    if (SceneObject* panel = panel_.Get()) {
        panel->SetActive(false);
    }
    onPicked_ = nullptr;
    if (wasShown && onShownChanged) {
        onShownChanged(false);
    }
}

bool DatePicker::IsShown() const {
    const SceneObject* panel = panel_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

bool DatePicker::ShowPreviousMonth() {
    // January steps back to December of the year before. Nothing is stored until the new month has
    // passed the test, so a refused step leaves the picker as it was.
    const int year = month_ == 1 ? year_ - 1 : year_;
    const int month = month_ == 1 ? 12 : month_ - 1;
    if (year < 1 || !MonthHasPickableRange(year, month)) {
        return false;
    }
    year_ = year;
    month_ = month;
    Refresh();
    return true;
}

bool DatePicker::ShowNextMonth() {
    // December 2024 goes on to January 2025. After December 9999 the year would be 10000, and the
    // step is refused.
    const int year = month_ == 12 ? year_ + 1 : year_;
    const int month = month_ == 12 ? 1 : month_ + 1;
    if (year > 9999 || !MonthHasPickableRange(year, month)) {
        return false;
    }
    year_ = year;
    month_ = month;
    Refresh();
    return true;
}

// Asks whether the month and the limits overlap. With an earliest date of 15 May 2024, May passes
// on its 31st and April fails on its 30th. Disabled dates and weekdays play no part, so a month
// whose days are all disabled can still be shown.
bool DatePicker::MonthHasPickableRange(int year, int month) const {
    const DateTime first = Date(year, month, 1);
    const DateTime last = Date(year, month, DaysInMonth(year, month));
    return (!options_.earliest || CompareDates(last, *options_.earliest) >= 0) &&
           (!options_.latest || CompareDates(first, *options_.latest) <= 0);
}

bool DatePicker::CanPick(const DateTime& date) const {
    if (!IsValidDate(date)) {
        return false;
    }
    // The limits themselves can be picked. Before the first Show the options hold no limits and
    // empty lists, so a date that exists passes.
    if ((options_.earliest && CompareDates(date, *options_.earliest) < 0) ||
        (options_.latest && CompareDates(date, *options_.latest) > 0)) {
        return false;
    }
    const auto sameDay = [&date](const DateTime& other) { return CompareDates(date, other) == 0; };
    if (std::any_of(options_.disabledDates.begin(), options_.disabledDates.end(), sameDay)) {
        return false;
    }
    const Weekday weekday = WeekdayOf(date);
    return std::find(options_.disabledWeekdays.begin(), options_.disabledWeekdays.end(), weekday) ==
           options_.disabledWeekdays.end();
}

// The weekday's number, 0 to 6, doubles as the column. At most 6 blank cells and 31 days use 37 of
// the 42 cells, so a day of the month always has a cell.
int DatePicker::FirstCell() const {
    return static_cast<int>(WeekdayOf(Date(year_, month_, 1)));
}

Button* DatePicker::DayButton(int day) const {
    if (day < 1 || day > DaysInMonth(year_, month_)) {
        return nullptr;
    }
    // March 2024 starts on a Friday, cell 5, so its 10th is cell 5 + 10 - 1 = 14.
    return days_[static_cast<std::size_t>(FirstCell() + day - 1)].button.Get();
}

// Paints from year_, month_ and options_ without changing them, so calling it once more does no
// harm. A widget whose handle gives nothing is passed over.
void DatePicker::Refresh() {
    if (Text* title = title_.Get()) {
        title->SetText(MonthTitle(year_, month_));
    }
    const auto canGo = [this](int year, int month) {
        return year >= 1 && year <= 9999 && MonthHasPickableRange(year, month);
    };
    if (Button* previous = previous_.Get()) {
        // The same test as in ShowPreviousMonth, so the button can be pressed just when the step
        // would succeed.
        previous->SetInteractable(month_ == 1 ? canGo(year_ - 1, 12) : canGo(year_, month_ - 1));
    }
    if (Button* next = next_.Get()) {
        next->SetInteractable(month_ == 12 ? canGo(year_ + 1, 1) : canGo(year_, month_ + 1));
    }
    const int first = FirstCell();
    const int count = DaysInMonth(year_, month_);
    for (int cell = 0; cell < gridCells; ++cell) {
        const DayCell& day = days_[static_cast<std::size_t>(cell)];
        Button* button = day.button.Get();
        if (button == nullptr) {
            continue;
        }
        // The reverse of DayButton's sum. In March 2024, cell 5 gives 1, cell 4 gives 0 and cell
        // 36 gives 32; the last two are switched off.
        const int number = cell - first + 1;
        const bool inMonth = number >= 1 && number <= count;
        button->Object().SetActive(inMonth);
        if (!inMonth) {
            continue;
        }
        const DateTime date = Date(year_, month_, number);
        const bool pickable = CanPick(date);
        button->SetInteractable(pickable);
        if (Image* image = day.image.Get()) {
            image->SetPicture(CompareDates(date, options_.defaultDate) == 0 ? "calendar_day_selected"
                                                                            : "calendar_day");
            // The first match decides: a marked day that is disabled is grey, and a day both
            // marked and priced is gold. The default date is told by its picture instead, so it
            // keeps its sign in any colour.
            image->SetColor(!pickable        ? unpickableColour
                            : IsMarked(date) ? markedColour
                            : IsPriced(date) ? pricedColour
                                             : pickableColour);
        }
        if (Text* label = day.label.Get()) {
            label->SetText(fmt::format("{0}", number));
            label->SetColor(pickable ? glm::vec4(0.1f, 0.1f, 0.15f, 1.0f) : unpickableColour);
        }
    }
}

bool DatePicker::IsMarked(const DateTime& date) const {
    return Holds(options_.markedDates, date);
}

bool DatePicker::IsPriced(const DateTime& date) const {
    return Holds(options_.pricedDates, date);
}

void DatePicker::OnDayClicked(int cell) {
    const DateTime date = Date(year_, month_, cell - FirstCell() + 1);
    // Stands on its own, whatever state the button was in: a cell outside the month makes a day
    // that does not exist, and CanPick refuses it.
    if (!IsShown() || !CanPick(date)) {
        return;
    }
    // Hide clears onPicked_, so the callback is moved out first. Running last and from a local, it
    // can call Show with a new callback without destroying the one that is running.
    Callback callback = std::move(onPicked_);
    Hide();
    if (callback) {
        callback(date);
    }
}

} // namespace engine
