// What playing the daily puzzle does. At start the home screen's daily button is given today's
// date, so a tap plays today's puzzle; the calendar button beside it opens the date picker on
// the last `PickableDays` days and today (days won drawn as done, missed days that cost coins
// drawn apart); picking a day plays that day's puzzle. A missed day older than yesterday costs
// coins once: the right to play it is stored first, then the coins are spent through the money
// counter, both written to the store at once; with too few coins nothing is spent and the home
// screen says why. The streak of days won in a row is shown under the daily button.
//
// A daily puzzle is loaded through the level loader as a level outside the main list. Its win
// is stored under its own name and shows the usual win page, where the continue button gives
// way to one that returns home (there is no next level to a day).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/services/DateTime.h"
#include "game/core/GameState.h"
#include "game/core/Subscriptions.h"

#include <functional>
#include <string>

class LevelData;
class PlayDailyPuzzleButton;
class UIFlyingObjController;

namespace engine {
class Button;
class DatePicker;
class Text;
} // namespace engine

namespace KV::LevelManagement {
class DailyPuzzles;
}

class DailyPuzzleFlow : public engine::Behaviour {
public:
    DailyPuzzleFlow() = default;

    // Set in the scene.
    // Outlives the scene. None when the daily records did not load: the button and the calendar
    // then show, but no day can be played and a tap says why in the log.
    const KV::LevelManagement::DailyPuzzles* puzzles = nullptr;
    engine::Handle<PlayDailyPuzzleButton> dailyButton;
    engine::Handle<engine::Button> calendarButton;
    engine::Handle<engine::DatePicker> calendar;
    engine::Handle<engine::Text> calendarNote;   // what a missed day costs, shown with the calendar
    engine::Handle<engine::Button> calendarVeil; // under the calendar; a tap on it closes it
    engine::Handle<engine::Text> streakText;
    engine::Handle<engine::Text> messageText; // why a day cannot be played
    // The coin counter; without it a bought day takes the coins from the store unseen.
    engine::Handle<UIFlyingObjController> money;
    engine::ObjectHandle winContinueButton; // the win page's continue, for main levels
    engine::ObjectHandle winHomeButton;     // in its place after a daily puzzle
    // Today's date; the local calendar date unless a test sets another clock.
    std::function<engine::DateTime()> today;

    // Plays the puzzle of `date` when it may be played (paying for a missed day first); false,
    // with the reason on the home screen, when not.
    bool Play(const engine::DateTime& date);
    // Opens the calendar on today.
    void OpenCalendar();
    // The daily button's date and the streak as of today.
    void Refresh();

    // The local date now.
    static engine::DateTime LocalToday();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

private:
    void OnClickedPlayDailyPuzzleButton(engine::DateTime date);
    void OnLoadLevelData(const LevelData* levelData);
    void OnGameStateChanged(GameState state);
    void OnCalendarShown(bool shown);
    void Say(const std::string& message);
    engine::DateTime Today() const;

    const LevelData* current_ = nullptr; // the level loaded last
    std::uint64_t calendarListener_ = 0;
    std::uint64_t veilListener_ = 0;

    Subscriptions subscriptions_;
};
