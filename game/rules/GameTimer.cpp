/*
 * Counts the remaining seconds down once per frame and announces when they run out. The events
 * heard between OnEnable and OnDisable change only the time left or the running flag; Update does
 * the counting and clears the flag at zero.
 */
#include "game/rules/GameTimer.h"

#include "engine/scene/SceneClock.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Text.h"

#include <fmt/core.h>
#include <string>

namespace {

// The whole seconds left, truncated toward zero, and "s": 9.9 seconds read 9s.
std::string Format(float seconds) {
    return fmt::format("{0}s", static_cast<long long>(seconds));
}

} // namespace

void GameTimer::Awake() {
    engine::RequireWiring(*this, {{"countdownText", countdownText}});
}

void GameTimer::OnEnable() {
    subscriptions_.Add(StartTimer, this, &GameTimer::OnStartTimer);
    subscriptions_.Add(PauseTimer, this, &GameTimer::OnPauseTimer);
    subscriptions_.Add(AddTimer, this, &GameTimer::OnAddTimer);
}

void GameTimer::OnDisable() {
    subscriptions_.RemoveAll();
}

void GameTimer::OnStartTimer(float startTime) {
    currentTime = startTime;
    Show();
    updateTime = true;
}

void GameTimer::OnPauseTimer(bool pause) {
    updateTime = !pause;
}

void GameTimer::OnAddTimer(float time) {
    currentTime += time;
}

void GameTimer::Update() {
    if (!updateTime) {
        return;
    }
    currentTime -= Clock().deltaTime;
    if (currentTime <= 0.0f) {
        // Stopped and set to zero before the event: a listener reads 0 and not, say, -0.1, and a
        // StartTimer raised in answer is not undone afterwards.
        updateTime = false;
        currentTime = 0.0f;
        TimerOut.Raise();
    }
    Show();
}

void GameTimer::Show() {
    countdownText->SetText(Format(currentTime));
}
