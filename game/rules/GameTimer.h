// The level's countdown: it runs down with game time from the level's time, shows the whole
// seconds left followed by "s" (320s; during the last second 0s), and at zero stops and raises
// TimerOut, which loses the level. It keeps running after the level is won, lost or left; only
// the next start sets it going again, and the level controller ignores a late TimerOut.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Text;
}

class GameTimer : public engine::Behaviour, public GameTimerEvents {
public:
    GameTimer() = default;

    // Set in the scene: the display. Without one the countdown runs unseen.
    engine::Handle<engine::Text> countdownText;

    // Seconds left.
    float CurrentTime() const { return currentTime; }
    // The countdown is running.
    bool UpdateTime() const { return updateTime; }

    // Heard on GameTimer.StartTimer: counts down from `startTime` seconds.
    void OnStartTimer(float startTime);
    // Heard on GameTimer.PauseTimer: true stops the countdown where it is, false sets it going.
    void OnPauseTimer(bool pause);
    // Heard on GameTimer.AddTimer: `time` more seconds; the display shows them from the next
    // frame the countdown runs.
    void OnAddTimer(float time);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();

    float currentTime = 0.0f;
    bool updateTime = false;

    Subscriptions subscriptions_;
};
