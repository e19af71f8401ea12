// The game reopens on a playable level whatever the stored index of the level loaded last says:
// beyond a list that has since grown shorter, or -1 after a level file outside the list was
// played. It opens on the last unlocked level of the list and says why.
#include "app/GameScene.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/SqliteStore.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class ResumeTest : public ::testing::TestWithParam<int> {};

TEST_P(ResumeTest, OpensOnTheLastUnlockedLevelAndSaysWhy) {
    engine::testing::TempFolder temp;
    const std::filesystem::path storeFile = temp.Path() / "progress.db";
    {
        // Five levels unlocked, and a level loaded last that the list does not hold.
        std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(storeFile);
        for (int level = 1; level <= 5; ++level) {
            store->SetInt("ProgressionData_Level_0" + std::to_string(level) + "__Unlocked", 1);
        }
        store->SetInt("GlobalLevelIndex", 4);
        store->SetInt("LastLoadedLevelIndex", GetParam());
    }
    engine::LogCapture log;
    GameScene game(GameSceneOptions{DECKLINE_DATA_DIR, storeFile, {}});
    game.Scene().Step(1.0f / 60.0f);

    const LevelDataContainer& levels = game.Levels().MainLevels();
    ASSERT_NE(game.Loader().CurrentLevelData(), nullptr);
    EXPECT_EQ(game.Loader().CurrentLevelData(), levels.GetLevelData(4));
    EXPECT_EQ(KV::LevelManagement::LevelLoader::LastLoadedLevelIndex(), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The level loaded last (index " + std::to_string(GetParam()) +
                                 ") is not in the main level list of " + std::to_string(levels.Count()) +
                                 " levels; the game opens on Level_05, the last unlocked level."));
}

INSTANTIATE_TEST_SUITE_P(StoredIndex, ResumeTest, ::testing::Values(41, -1));

} // namespace
