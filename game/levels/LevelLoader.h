// The service that decides which level is played. It holds the main level list (a level's
// number is its place in that list), loads a level on request and announces every load on
// OnLoadLevelData, from which the board, the camera and the displays rebuild themselves. It
// keeps the player's place across runs in the store ("LastLoadedLevelIndex", and how far the
// player has got, "GlobalLevelIndex"), unlocks the next level after a win, and reports the start
// and end of every level to the analytics service.
//
// The scene assembly creates its object inactive, sets mainLevels, then activates it: creation
// unlocks the first level of the list, and before the first frame the loader loads the level
// that was loaded last (the first level on a first run).
#pragma once

#include "engine/services/Analytics.h"
#include "game/core/Channels.h"
#include "game/core/GameState.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/Subscriptions.h"

#include <string>

class LevelData;
class LevelDataContainer;

namespace KV::LevelManagement {

class LevelLoader : public SingletonBehaviour<LevelLoader>, public LevelLoaderEvents {
public:
    // Set by the scene assembly before the object is activated.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    const LevelData* debugLevel = nullptr;
    const LevelDataContainer* mainLevels = nullptr;

    // The level loaded last; nullptr before the first load.
    const LevelData* CurrentLevelData() const { return currentLevelData_; }

    // Stored progress: how far the player has got, and the index of the level loaded last (-1
    // when that level was not in the main list).
    static int GlobalLevelIndex();
    static void SetGlobalLevelIndex(int index);
    static int LastLoadedLevelIndex();
    static void SetLastLoadedLevelIndex(int index);

    // The level's place in the main list, or -1.
    int GetIndex(const LevelData* levelData) const;

    // Loads a level: runs its preparation hook, re-seeds the level random source from its seed,
    // stores its index, raises OnLoadLevelData (listeners still read the previous level as
    // CurrentLevelData), makes it the current level and reports the start to analytics.
    // Without a RandomManager in the scene nothing is loaded and an error is logged.
    void LoadLevel(const LevelData* levelData);
    // Loads the level at `index` of `container` and gives true; false, doing nothing, when the
    // container has no level there.
    bool TryLoadingLevel(const LevelDataContainer* container, int index);
    // The level after `levelData` in the main list, or nullptr when it is the last or unlisted.
    const LevelData* GetFollowingLevelData(const LevelData* levelData) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameState gameState);
    void OnClickedPlayButton(const LevelData* levelData);
    void OnClickedInGameRestartButton();
    void OnClickedEndGameRestartButton();
    void OnClickedEndGameContinueButton();
    void OnLevelCleared(const LevelData* levelData, LevelController* levelController);
    void OnLevelFailed(const LevelData* levelData, LevelController* levelController);

    // Loads the current level again, with the same seed; before any load only warns.
    void RestartCurrentLevel();
    // The main list, or an empty one when none was set.
    const LevelDataContainer& MainLevels() const;

    // What every analytics report says about a level: "{index}_{name}" and six properties.
    std::string ReportLevelName(const LevelData& levelData) const;
    engine::AnalyticsProperties ReportProperties(const LevelData& levelData) const;

    const LevelData* currentLevelData_ = nullptr;

    Subscriptions subscriptions_;
};

} // namespace KV::LevelManagement
