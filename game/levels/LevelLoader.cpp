#include "game/levels/LevelLoader.h"

#include "engine/scene/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/RandomManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"

#include <fmt/core.h>

namespace KV::LevelManagement {

namespace {
constexpr const char* globalLevelIndexKey = "GlobalLevelIndex";
constexpr const char* lastLoadedLevelIndexKey = "LastLoadedLevelIndex";
} // namespace

int LevelLoader::GlobalLevelIndex() {
    return engine::Storage::GetInt(globalLevelIndexKey, 0);
}

void LevelLoader::SetGlobalLevelIndex(int index) {
    engine::Storage::SetInt(globalLevelIndexKey, index);
}

int LevelLoader::LastLoadedLevelIndex() {
    return engine::Storage::GetInt(lastLoadedLevelIndexKey, 0);
}

void LevelLoader::SetLastLoadedLevelIndex(int index) {
    engine::Storage::SetInt(lastLoadedLevelIndexKey, index);
}

const LevelDataContainer& LevelLoader::MainLevels() const {
    static const LevelDataContainer none;
    return mainLevels != nullptr ? *mainLevels : none;
}

int LevelLoader::GetIndex(const LevelData* levelData) const {
    return MainLevels().GetIndex(levelData);
}

const LevelData* LevelLoader::GetFollowingLevelData(const LevelData* levelData) const {
    const int index = GetIndex(levelData);
    if (index >= 0 && index + 1 <= MainLevels().GetLastIndex()) {
        return MainLevels().GetLevelData(index + 1);
    }
    return nullptr;
}

bool LevelLoader::TryLoadingLevel(const LevelDataContainer* container, int index) {
    LevelData* levelData = container != nullptr ? container->GetLevelData(index) : nullptr;
    if (levelData == nullptr) {
        return false;
    }
    LoadLevel(levelData);
    return true;
}

void LevelLoader::LoadLevel(const LevelData* levelData) {
    if (levelData == nullptr) {
        engine::Log::Error("Cannot load an empty level.");
        return;
    }
    KV::RandomManager* random = KV::RandomManager::Instance();
    if (random == nullptr) {
        engine::Log::Error("Cannot load {0}: there is no RandomManager in the scene to deal its board.",
                           levelData->Name());
        return;
    }
    // A level may prepare itself first (a generated level may even change its seed), so the
    // random source is seeded from what the level holds after that.
    levelData->Initialize();
    random->Initialize(*levelData);
    SetLastLoadedLevelIndex(GetIndex(levelData));
    // Everything that rebuilds the level runs inside this raise; listeners that want the level
    // being left still find it in CurrentLevelData.
    OnLoadLevelData.Raise(levelData);
    currentLevelData_ = levelData;
    engine::Analytics::SendGameStarted(ReportLevelName(*levelData), ReportProperties(*levelData));
}

void LevelLoader::Awake() {
    SingletonBehaviour::Awake();
    if (Instance() != this) {
        return;
    }
    // The first level is always playable, on every start.
    LevelData* first = MainLevels().GetLevelData(0);
    if (first == nullptr) {
        engine::Log::Error("The main level list is empty, so there is no first level to unlock.");
        return;
    }
    first->SetUnlocked(true);
}

void LevelLoader::Start() {
    // The game reopens on the level loaded last, won or not. A stored index the list does not
    // hold (the list has grown shorter since, or the level played last was a file outside it)
    // opens the last unlocked level instead.
    const int lastLoaded = LastLoadedLevelIndex();
    LevelData* levelData = MainLevels().GetLevelData(lastLoaded);
    if (levelData == nullptr) {
        levelData = MainLevels().GetLevelData(MainLevels().GetLastUnlockedIndex());
        if (levelData == nullptr) {
            engine::Log::Error("Did not find an unlocked level in the level list.");
            return;
        }
        engine::Log::Warning(
            "The level loaded last (index {0}) is not in the main level list of {1} levels; the "
            "game opens on {2}, the last unlocked level.",
            lastLoaded, MainLevels().Count(), levelData->Name());
    }
    LoadLevel(levelData);
}

void LevelLoader::OnEnable() {
    subscriptions_.Add(GameManagerEvents::GameStateChanged, this, &LevelLoader::OnGameStateChanged);
    subscriptions_.Add(HomeLevelSelectorEvents::ClickedPlayButton, this, &LevelLoader::OnClickedPlayButton);
    subscriptions_.Add(KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked, this,
                       &LevelLoader::OnClickedInGameRestartButton);
    subscriptions_.Add(EndGameRestartButtonEvents::Clicked, this,
                       &LevelLoader::OnClickedEndGameRestartButton);
    subscriptions_.Add(EndGameContinueButtonEvents::Clicked, this,
                       &LevelLoader::OnClickedEndGameContinueButton);
    subscriptions_.Add(LevelControllerEvents::LevelCleared, this, &LevelLoader::OnLevelCleared);
    subscriptions_.Add(LevelControllerEvents::LevelFailed, this, &LevelLoader::OnLevelFailed);
}

void LevelLoader::OnDisable() {
    subscriptions_.RemoveAll();
}

void LevelLoader::OnGameStateChanged(GameState gameState) {
    if (gameState != GameState::EndWin) {
        return;
    }
    const int index = GetIndex(currentLevelData_);
    if (index >= 0 && index + 1 <= MainLevels().GetLastIndex()) {
        MainLevels().GetLevelData(index + 1)->SetUnlocked(true);
    }
    // One step further for each win at the player's frontier; replaying an earlier level
    // leaves it where it is.
    const int globalLevelIndex = GlobalLevelIndex();
    if (index >= globalLevelIndex) {
        SetGlobalLevelIndex(globalLevelIndex + 1);
    }
}

void LevelLoader::OnClickedPlayButton(const LevelData* levelData) {
    // Whatever the selector offers is played; it is the selector that shows the locks.
    LoadLevel(levelData);
}

void LevelLoader::OnClickedInGameRestartButton() {
    RestartCurrentLevel();
}

void LevelLoader::OnClickedEndGameRestartButton() {
    RestartCurrentLevel();
}

void LevelLoader::RestartCurrentLevel() {
    if (currentLevelData_ == nullptr) {
        engine::Log::Warning("Cannot restart: no level has been loaded yet.");
        return;
    }
    LoadLevel(currentLevelData_);
}

void LevelLoader::OnClickedEndGameContinueButton() {
    // The next level of the list, unlocked or not; after the last one nothing is loaded and the
    // end screen stays.
    if (currentLevelData_ == nullptr) {
        TryLoadingLevel(mainLevels, GlobalLevelIndex());
    } else {
        TryLoadingLevel(mainLevels, GetIndex(currentLevelData_) + 1);
    }
}

void LevelLoader::OnLevelCleared(const LevelData* levelData, LevelController* /*levelController*/) {
    if (const LevelData* next = GetFollowingLevelData(levelData)) {
        next->SetUnlocked(true);
    }
    // The score keeper stored the stars of this win before the level was announced cleared.
    const int stars = levelData->StarCount();
    engine::Analytics::SendGameFinished(true, static_cast<float>(stars), ReportLevelName(*levelData),
                                        ReportProperties(*levelData));
}

void LevelLoader::OnLevelFailed(const LevelData* levelData, LevelController* /*levelController*/) {
    engine::Analytics::SendGameFinished(false, 0.0f, ReportLevelName(*levelData),
                                        ReportProperties(*levelData));
}

std::string LevelLoader::ReportLevelName(const LevelData& levelData) const {
    return fmt::format("{0}_{1}", GetIndex(&levelData), levelData.Name());
}

engine::AnalyticsProperties LevelLoader::ReportProperties(const LevelData& levelData) const {
    return {
        {"LEVEL_INDEX", GetIndex(&levelData)},
        {"LEVEL_NAME", levelData.Name()},
        {"MATCH_PARAM", levelData.InventorySize()},
        {"LANE_WIDTH", levelData.Width()},
        {"COLORS_COUNT", static_cast<int>(levelData.MaxValue()) - static_cast<int>(levelData.MinValue()) + 1},
        {"SPAWN QUANTITY", levelData.SpawnQuantityLimit()},
    };
}

} // namespace KV::LevelManagement
