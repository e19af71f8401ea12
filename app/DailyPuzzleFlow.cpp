/*
 * Connects the home screen's daily button and calendar to the level loader. A tap on the button
 * and a pick in the calendar both end in Play, which decides whether the day is open, takes
 * payment if it costs, and loads the puzzle or shows a refusal. The loader's event then chooses
 * which button the win page offers, and a return to the home state refreshes date and streak.
 * Awake must have found the wiring before the other methods run, since they use most handles
 * unchecked.
 */
#include "app/DailyPuzzleFlow.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/services/DatePicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/home/DailyProgress.h"
#include "game/home/PlayDailyPuzzleButton.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/levels/DailyPuzzles.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLoader.h"

#include <ctime>
#include <fmt/core.h>
#include <vector>

using KV::LevelManagement::DailyPuzzles;
using KV::LevelManagement::LevelLoader;

// The C library counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
// localtime_r fills the caller's own struct instead of a shared one.
engine::DateTime DailyPuzzleFlow::LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return engine::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Refresh, Play and OpenCalendar each read this once and keep the result, so a single call never
// mixes two days when midnight passes.
engine::DateTime DailyPuzzleFlow::Today() const {
    return today ? today() : LocalToday();
}

// Stops before adding listeners when something is unwired, since they would call through the empty
// handles. `puzzles` and `money` are not required: the code that uses them handles their absence.
void DailyPuzzleFlow::Awake() {
    if (!engine::RequireWiring(*this, {{"dailyButton", dailyButton},
                                       {"calendarButton", calendarButton},
                                       {"calendar", calendar},
                                       {"calendarNote", calendarNote},
                                       {"calendarVeil", calendarVeil},
                                       {"streakText", streakText},
                                       {"messageText", messageText},
                                       {"winContinueButton", winContinueButton},
                                       {"winHomeButton", winHomeButton}})) {
        return;
    }
    calendarListener_ = calendarButton->AddClickListener([this] { OpenCalendar(); });
    calendar->onShownChanged = [this](bool shown) { OnCalendarShown(shown); };
    veilListener_ = calendarVeil->AddClickListener([this] { calendar->Hide(); });
}

// The calendar's callback captures this object, so it is cleared here; a calendar that lives
// longer would otherwise call into a destroyed flow.
void DailyPuzzleFlow::OnDestroy() {
    // The calendar may be gone first when the home page is torn down.
    if (engine::DatePicker* picker = calendar.Get()) {
        picker->onShownChanged = nullptr;
    }
}

void DailyPuzzleFlow::OnEnable() {
    subscriptions_.Add(PlayDailyPuzzleButtonEvents::Clicked, this,
                       &DailyPuzzleFlow::OnClickedPlayDailyPuzzleButton);
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &DailyPuzzleFlow::OnLoadLevelData);
    subscriptions_.Add(GameManagerEvents::GameStateChanged, this, &DailyPuzzleFlow::OnGameStateChanged);
}

void DailyPuzzleFlow::OnDisable() {
    subscriptions_.RemoveAll();
}

void DailyPuzzleFlow::Start() {
    Refresh();
    Say({});
}

void DailyPuzzleFlow::OnCalendarShown(bool shown) {
    // The veil and the note on what missed days cost show while the calendar does.
    calendarVeil->Object().SetActive(shown);
    calendarNote->Object().SetActive(shown);
}

void DailyPuzzleFlow::Refresh() {
    const engine::DateTime day = Today();
    dailyButton->UpdateDate(day);
    const int days = DailyProgress::Streak(day);
    streakText->SetText(days == 0   ? std::string("No streak yet")
                        : days == 1 ? std::string("1 day in a row")
                                    : fmt::format("{0} days in a row", days));
}

// An empty message hides the line as well as clearing it, so Say({}) is how an old refusal is
// removed.
void DailyPuzzleFlow::Say(const std::string& message) {
    messageText->SetText(message);
    messageText->Object().SetActive(!message.empty());
}

void DailyPuzzleFlow::OnClickedPlayDailyPuzzleButton(engine::DateTime date) {
    Play(date);
}

// Access is judged first, payment follows only for a day that costs, and loading comes last. True
// means the level was handed to the loader.
bool DailyPuzzleFlow::Play(const engine::DateTime& date) {
    if (puzzles == nullptr) {
        engine::Log::Error("The daily puzzle cannot be played: its records did not load.");
        return false;
    }
    const engine::DateTime day = Today();
    const int cost = puzzles->MissedDayCost();
    switch (DailyProgress::AccessFor(date, day, puzzles->PickableDays())) {
    case DailyProgress::Access::NotYet:
        Say("That day's puzzle is not out yet.");
        return false;
    case DailyProgress::Access::TooOld:
        Say(fmt::format("Only the last {0} days can be played.", puzzles->PickableDays()));
        return false;
    case DailyProgress::Access::Costs: {
        // With a cost of 50, a balance of 30 is refused with nothing written, while 80 marks the
        // day as bought and leaves 30.
        const int have = UIFlyingObjController::MoneyAmount();
        if (have < cost) {
            Say(fmt::format("A missed day costs {0} coins; you have {1}.", cost, have));
            return false;
        }
        // The right to play goes to the store before the coins leave: a game killed between
        // the two writes has given the day away, never taken the coins for nothing.
        DailyProgress::MarkBought(date);
        // Only one of these branches may take the coins, or the day would be paid for twice.
        if (UIFlyingObjController* counter = money.Get()) {
            counter->ClickedGetMoreDrawCardsButton(cost);
        } else {
            UIFlyingObjController::SetMoneyAmount(have - cost);
        }
        break;
    }
    case DailyProgress::Access::Free:
        break;
    }
    const LevelData* puzzle = puzzles->Puzzle(date);
    LevelLoader* loader = LevelLoader::Instance();
    if (puzzle == nullptr || loader == nullptr) {
        Say("The daily puzzle cannot be made (see the log).");
        return false;
    }
    Say({});
    loader->LoadLevel(puzzle);
    return true;
}

// Marks are worked out afresh at each opening, so a day won or bought since the last one is drawn
// correctly.
void DailyPuzzleFlow::OpenCalendar() {
    engine::DatePicker* picker = calendar.Get();
    if (puzzles == nullptr) {
        return;
    }
    if (picker->IsShown()) {
        picker->Hide(); // the calendar button closes it again
        return;
    }
    const engine::DateTime day = Today();
    engine::DatePickerOptions options;
    options.defaultDate = day;
    // Today is added to the pickable days: with 7 of them and today the 20th, the range runs from
    // the 13th to the 20th. The loop below uses <= to visit the same eight dates.
    options.earliest = engine::AddDays(day, -puzzles->PickableDays());
    options.latest = day;
    for (int back = 0; back <= puzzles->PickableDays(); ++back) {
        const engine::DateTime date = engine::AddDays(day, -back);
        // Won is tested first, so a date lands in at most one list and a finished day is never
        // shown with a price.
        if (DailyProgress::IsWon(date)) {
            options.markedDates.push_back(date);
        } else if (DailyProgress::AccessFor(date, day, puzzles->PickableDays()) ==
                   DailyProgress::Access::Costs) {
            options.pricedDates.push_back(date);
        }
    }
    // The calendar builds its panel when it first wakes: the veil goes under it, the note over.
    calendarVeil->Object().GetTransform().SetAsFirstSibling();
    calendarNote->SetText(
        fmt::format("Missed days before yesterday cost {0} coins.", puzzles->MissedDayCost()));
    calendarNote->Object().GetTransform().SetAsLastSibling();
    Say({});
    // The pick is judged again by Play with a fresh date, so a calendar left open past midnight
    // follows the new day's rules.
    picker->Show(options, [this](engine::DateTime picked) { Play(picked); });
}

// Finding the prefix at position 0 is a starts-with test: "Daily_x" passes, "My_Daily_x" does not.
// A null level counts as not daily. The two buttons share one place on the win page, so exactly
// one is made active.
void DailyPuzzleFlow::OnLoadLevelData(const LevelData* levelData) {
    current_ = levelData;
    const bool daily = levelData != nullptr && levelData->Name().rfind("Daily_", 0) == 0;
    winContinueButton->SetActive(!daily);
    winHomeButton->SetActive(daily);
}

// Other states are ignored, so the date and streak stay as they are during play.
void DailyPuzzleFlow::OnGameStateChanged(GameState state) {
    if (state == GameState::Home) {
        Refresh(); // the day may have turned, and a win adds to the streak
    }
}
