// The daily puzzle's pieces of the home screen and the win page, as the scene assembly builds
// them around the daily-puzzle button: a calendar button to its right, the streak under it, a
// line under the calendar saying what a missed day costs, a line for why a day cannot be played,
// and on the win page a home button in the place of continue, shown after a daily puzzle. The
// flow behaviour that drives them sits on the home page.
#pragma once

#include "engine/scene/Handle.h"

class DailyPuzzleFlow;
class UIFlyingObjController;

namespace engine {
class SceneObject;
}

namespace HomeExtras {
struct DailyPuzzle;
}

namespace KV::LevelManagement {
class DailyPuzzles;
}

struct DailyPlay {
    engine::Handle<DailyPuzzleFlow> flow;
    engine::ObjectHandle calendarButton;
    engine::ObjectHandle winHome; // hidden until a daily puzzle is won
};

// `home` is the home page, `daily` its daily button and calendar, `money` the home counter;
// `winPage` the win page and `winContinue` its continue button, which the home button stands in
// for. `puzzles` must outlive the scene.
DailyPlay BuildDailyPlay(engine::SceneObject& home, const HomeExtras::DailyPuzzle& daily,
                         UIFlyingObjController* money, engine::SceneObject& winPage,
                         engine::SceneObject& winContinue, const KV::LevelManagement::DailyPuzzles* puzzles);
