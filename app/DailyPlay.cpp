#include "app/DailyPlay.h"

#include "app/AssetNames.h"
#include "app/DailyPuzzleFlow.h"
#include "app/HomeExtras.h"
#include "app/Widgets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/DatePicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/home/PlayDailyPuzzleButton.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/ui/GoHomeButton.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Pictures = Assets::Pictures;

namespace {

// Units of the 1080 x 1920 portrait reference.
constexpr glm::vec2 calendarButtonSize{144.0f, 144.0f};
constexpr float gap = 16.0f;
constexpr glm::vec2 streakSize{440.0f, 104.0f};
constexpr float panelInset = 28.0f; // text stays this far in from a panel's edge, units
constexpr float streakFontSize = 36.0f;
constexpr glm::vec2 messageSize{960.0f, 120.0f};
constexpr float messageFontSize = 44.0f;
constexpr glm::vec2 noteSize{960.0f, 80.0f};
constexpr float noteFontSize = 40.0f;
constexpr float veilReach = 8000.0f; // units: past every edge of any window
constexpr glm::vec4 veilColour{0.02f, 0.03f, 0.08f, 0.7f};
constexpr glm::vec4 warmWhite{1.0f, 0.93f, 0.75f, 1.0f};
constexpr glm::vec4 warning{1.0f, 0.62f, 0.45f, 1.0f};

engine::SceneObject& Child(engine::SceneObject& parent, const char* name) {
    return parent.GetScene().CreateObject(name, &parent.GetTransform());
}

} // namespace

DailyPlay BuildDailyPlay(engine::SceneObject& home, const HomeExtras::DailyPuzzle& daily,
                         UIFlyingObjController* money, engine::SceneObject& winPage,
                         engine::SceneObject& winContinue, const KV::LevelManagement::DailyPuzzles* puzzles) {
    DailyPlay built;
    engine::SceneObject& button = daily.button->Object();

    // Beside the daily button and under it, so that they move with it.
    engine::SceneObject& calendarButton = Child(button, "CalendarButton");
    Widgets::Place(calendarButton, {1.0f, 0.5f}, {0.0f, 0.5f}, {gap, 0.0f}, calendarButtonSize);
    Widgets::Picture(calendarButton, Pictures::panel).SetRaycastTarget(true); // the button takes the touch
    auto& calendarClick = calendarButton.AddComponent<engine::Button>();
    engine::SceneObject& icon = Child(calendarButton, "Icon");
    Widgets::Centred(icon, {0.0f, 0.0f}, calendarButtonSize - glm::vec2(32.0f));
    Widgets::Picture(icon, Pictures::calendar).SetRaycastTarget(false);
    built.calendarButton = calendarButton.Handle();

    // The streak on a small panel of its own under the button.
    engine::SceneObject& streakPanel = Child(button, "StreakPanel");
    Widgets::Place(streakPanel, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -gap}, streakSize);
    Widgets::Picture(streakPanel, Pictures::panel);
    engine::SceneObject& streak = Child(streakPanel, "Streak");
    Widgets::Stretched(streak, {-2.0f * panelInset, -2.0f * panelInset});
    engine::Text& streakText = Widgets::Label(streak, "", streakFontSize);
    streakText.SetColor(warmWhite);

    engine::SceneObject& message = Child(home, "DailyMessage");
    Widgets::Place(message, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -720.0f}, messageSize);
    engine::Text& messageText = Widgets::Label(message, "", messageFontSize);
    messageText.SetColor(warning);

    // While the calendar shows: a veil over the home screen under it (a tap on the veil closes
    // it), and a line at the foot of its panel on what a missed day costs.
    engine::SceneObject& calendar = daily.calendar->Object();
    engine::SceneObject& veil = Child(calendar, "CalendarVeil");
    Widgets::Centred(veil, {0.0f, 0.0f}, {veilReach, veilReach});
    engine::Image& veilImage = Widgets::Picture(veil, Pictures::none);
    veilImage.SetColor(veilColour);
    veilImage.SetRaycastTarget(true);
    auto& veilClick = veil.AddComponent<engine::Button>();
    veil.SetActive(false);
    engine::SceneObject& note = Child(calendar, "CalendarNote");
    Widgets::Place(note, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, gap}, noteSize);
    engine::Text& noteText = Widgets::Label(note, "", noteFontSize);
    noteText.SetColor(warmWhite);
    note.SetActive(false);

    // The win page's way home after a daily puzzle, where continue would be.
    const auto* continueRect = winContinue.GetComponent<engine::RectTransform>();
    engine::SceneObject& winHome =
        winPage.GetScene().CreateObject("DailyHomeButton", &winPage.GetTransform(), false);
    Widgets::Place(winHome, continueRect->AnchorMin(), continueRect->Pivot(),
                   continueRect->AnchoredPosition(), continueRect->SizeOffset());
    Widgets::Picture(winHome, Pictures::buttonWide).SetRaycastTarget(true);
    winHome.AddComponent<engine::Button>();
    winHome.AddComponent<GoHomeButton>();
    engine::SceneObject& caption = Child(winHome, "Caption");
    Widgets::Stretched(caption);
    Widgets::Label(caption, "Home", 64.0f);
    built.winHome = winHome.Handle();

    // Not under a page: it hears level loads whichever page shows.
    engine::SceneObject& flowObject = home.GetScene().CreateObject("DailyPuzzleFlow", nullptr, false);
    auto& flow = flowObject.AddComponent<DailyPuzzleFlow>();
    flow.puzzles = puzzles;
    flow.dailyButton = daily.button;
    flow.calendarButton = calendarButton.GetHandle(&calendarClick);
    flow.calendar = daily.calendar;
    flow.calendarNote = note.GetHandle(&noteText);
    flow.calendarVeil = veil.GetHandle(&veilClick);
    flow.streakText = streak.GetHandle(&streakText);
    flow.messageText = message.GetHandle(&messageText);
    if (money != nullptr) {
        flow.money = money->Object().GetHandle(money);
    }
    flow.winContinueButton = winContinue.Handle();
    flow.winHomeButton = winHome.Handle();
    flowObject.SetActive(true);
    built.flow = engine::HandleTo(flow);
    return built;
}
