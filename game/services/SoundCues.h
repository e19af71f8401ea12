// What the player hears, and when: this one listener turns what the game already announces on
// its channels, and the interface's clicks, into the effects and music of the sound service in
// use (engine::SoundService::Current()). No rule of the game knows about it; a few moments that
// no channel announces are read from the parts that show them, once a frame:
//   - a card lifting off the board: a slot of the bar holds a card it did not hold the frame
//     before;
//   - the countdown's last ten seconds: the whole second shown changes;
//   - the stars of the win page: a star starts to grow from nothing.
//
// It also keeps the player's two switches, stored under "SoundEnabled" and "MusicEnabled" (1 by
// default): the home screen's buttons set each, the M key sets both (off when anything could be
// heard, else on). A --mute start (the service's Mute) is lifted by M without a stored change.
// The music pauses while the window is in the background.
#pragma once

#include "engine/input/ListenerList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/cards/EntityValue.h"
#include "game/core/Channels.h"
#include "game/core/GameState.h"
#include "game/core/Subscriptions.h"

#include <string_view>
#include <vector>

class FlyingObj;
class FlyingObjSpawner;
class GameTimer;
class InGameFeedbackText;
class Item;
class UIStar;

namespace engine {
class SoundService;
}

namespace KV::Grid {
class InventoryManager;
}

class SoundCues : public engine::Behaviour {
public:
    static constexpr std::string_view soundKey = "SoundEnabled";
    static constexpr std::string_view musicKey = "MusicEnabled";
    static constexpr int tickSeconds = 10;    // the countdown ticks from here down
    static constexpr float stingDuck = 2.0f;  // seconds the music ducks under the win and loss
    static constexpr float praiseStep = 2.0f; // semitones higher for each better praise
    static constexpr float starStep = 4.0f;   // semitones between stars
    static constexpr float unlitStarPitch = 0.75f;

    // Set in the scene; each may be left empty, and its sounds are then not heard.
    engine::Handle<KV::Grid::InventoryManager> inventory;
    engine::Handle<GameTimer> countdown;
    engine::Handle<InGameFeedbackText> praise;           // its pictures, worst to best
    std::vector<engine::Handle<UIStar>> winStars;        // of the win page, left to right
    std::vector<engine::Handle<FlyingObjSpawner>> coins; // the coins flying to the counter

    // The player's switches, as stored, each applied to the sound service at once.
    static bool EffectsEnabled();
    static bool MusicEnabled();
    static void SetEffectsEnabled(bool on);
    static void SetMusicEnabled(bool on);
    // The M key: everything off when anything could be heard, else everything on.
    static void ToggleAll();

    // The channel handlers.
    void OnGameStateChanged(GameState state);
    void OnCheckMatch(Item* landed);
    void OnRemoveCard(Item* card);
    void OnCameraShake(float amplitude, float frequency, float duration);
    void OnMatchCompleted(EntityValue value);
    void OnSetFreeze(float time);
    void OnSetRewind(float time, float speed);
    void OnExplodeItems(EntityValue value);
    void OnCardOutOfBound();
    void OnLevelCleared(const LevelData* levelData, LevelController* controller);
    void OnLevelFailed(const LevelData* levelData, LevelController* controller);
    void OnButtonClicked(UIPageSelector* selector);
    void OnFlyingObjArrivedToUI(FlyingObj* coin);
    void OnPauseChanged(bool paused);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    static engine::SoundService& Sound();
    static void ApplySwitches();
    // Sounds a lift for each slot that took a card since the last frame.
    void WatchBar();
    void WatchCountdown();
    void WatchStars();

    engine::ListenerId clickObserver_ = 0;
    std::vector<const Item*> slotCards_; // each slot's card at the last frame
    int lastWholeSecond_ = 0;
    bool quietBacks_ = false; // cards going home with a mismatch make no sound of their own
    bool tabClicked_ = false; // the tab's own sound stands for its click
    std::vector<bool> starGrowing_;
    Subscriptions subscriptions_;
};
