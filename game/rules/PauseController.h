// Pause: game time stands still while the player is away or asks for a break. The window losing
// the focus (alt-tab, another window on top, minimised) pauses a level in play, as do the pause
// button of the in-game page and the P and Escape keys. Paused, the scene runs no behaviour,
// routine or tween and its clock stands, so the countdown, the belt and every card in flight
// wait where they are; the pause page lies over the game and keeps touches off the board.
// Coming back to the window does not resume: the game stays paused until the player says so
// (Resume, a tap on the veil, P or Escape), so nothing moves under somebody still reaching for
// the mouse. Restart and Home on the pause page raise the channels of the in-game buttons; the
// level load or the change of state they bring ends the pause.
//
// A level can be paused only while it is being played: the game in play and the level's outcome
// open. On the home screen, on the end screens and in the second between a cleared board and the
// win, a pause request is ignored.
//
// PauseChanged is raised on every change, after the scene has stopped or started again: the
// place to pause and resume music and effects.
#pragma once

#include "engine/input/Key.h"
#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

class LevelController;

class PauseController : public engine::Behaviour, public PauseControllerEvents {
public:
    // Set in the scene: the rules of the level (whether its outcome is open), and the page shown
    // while paused (inactive otherwise).
    engine::Handle<const LevelController> levelController;
    engine::ObjectHandle pausePage;

    bool IsPaused() const { return paused_; }
    // A level is in play with its outcome still open.
    bool CanPause() const;
    // Stops the game from the next frame on and shows the pause page; false, and nothing done,
    // when the game cannot pause now. Pausing a paused game changes nothing.
    bool Pause();
    // Sets the game going again from the next frame and hides the pause page.
    void Resume();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void OnKeyDown(engine::Key key);
    void OnClickedPauseButton();
    void OnClickedResumeButton();
    void OnGameStateChanged(GameState state);
    void OnLoadLevelData(const LevelData* levelData);

    bool paused_ = false;
    engine::ListenerId keyListener_ = 0;

    Subscriptions subscriptions_;
};
