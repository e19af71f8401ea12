// The rules of one level. A level load resets the lives, the bar, the board, the tutorial
// overlay and the countdown. During play nothing is counted here: after every match and every
// bomb the board is asked whether any normal card is left, and if none is the level is won one
// second later. The countdown running out or the last life lost loses it. Winning, losing and
// going home all clear the level away: the bar and the board go back to the pool and the belt
// stops.
//
// A level has one outcome. The first one decided stands: a second win routine (a bomb is
// reported twice, by the bar and by the board) raises nothing more, and a loss during the
// one-second wait of a decided win is ignored, as is a win once the level is lost. Going home
// ends the level too, so a countdown that runs out afterwards fails nothing.
//
// Return during play wins at once (a shortcut for testing levels by hand): LevelCleared is
// raised without clearing the board or storing a score, once, unless the outcome is decided.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <string>

namespace KV::Grid {
class GridManager;
class InventoryManager;
} // namespace KV::Grid

class LevelController : public engine::Behaviour, public LevelControllerEvents {
public:
    // Set in the scene; required.
    engine::Handle<KV::Grid::GridManager> gridManager;
    engine::Handle<KV::Grid::InventoryManager> inventoryManager;

    // Seconds between the last normal card leaving and the win.
    static constexpr float winDelay = 1.0f;

    const LevelData* CurrentLevel() const { return _levelData; }
    bool GameEnded() const { return gameEnded; }
    // The level's outcome is known: a win is on its way (the board is cleared), or the level is
    // over. Nothing the player does changes it any more.
    bool OutcomeDecided() const { return _outcomeDecided; }

    void OnLoadLevelData(const LevelData* levelData);
    void OnMatchCompleted(EntityValue value);
    void OnManyDestroyed(int quantity);
    void OnTimerOut();
    void OnDeath();
    // Back to the pool with the bar and the board, the belt stopped, the stripes removed.
    void ClearLevel();

    // "Level_01 (LevelData)": how the log names a level record.
    static std::string DescribeLevel(const LevelData& levelData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CheckBoardCleared();
    engine::Routine Win();
    void Lose();
    void OnClickedGoHomeButton();

    const LevelData* _levelData = nullptr;
    bool gameEnded = true;
    bool _outcomeDecided = true; // a win is on its way, or the level is over

    Subscriptions _subscriptions;
};
