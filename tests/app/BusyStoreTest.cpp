// A win while another program holds the progress file's lock (a second copy of the game, the
// sqlite3 shell in a transaction): the game keeps every value the win writes, plays on with
// them, and stores them all once the lock is released, on the next frame.
#include "app/Bot.h"
#include "app/GameScene.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// A data folder with the shipped card, cell and curve records and a main list of two tiny levels.
void WriteDataFolder(const fs::path& folder) {
    fs::create_directories(folder / "levels");
    for (const fs::directory_entry& entry : fs::directory_iterator(DECKLINE_DATA_DIR)) {
        if (entry.path().filename() != "levels") {
            fs::create_directory_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
        }
    }
    for (const char* name : {"Busy_01", "Busy_02"}) {
        engine::testing::WriteBytes(folder / "levels" / (std::string(name) + ".json"),
                                    R"({"seed": 5, "width": 3, "height": 2, "spawnQuantityLimit": 6,
                                        "minValue": "Ace", "maxValue": "Two"})");
    }
    engine::testing::WriteBytes(folder / "levels" / "main.json", R"({"levels": ["Busy_01", "Busy_02"]})");
}

// Every entry of the file, as another program reads it.
std::map<std::string, int> StoredEntries(sqlite3* database) {
    std::map<std::string, int> entries;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(database, "SELECT key, value FROM entries", -1, &statement, nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        entries[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            sqlite3_column_int(statement, 1);
    }
    sqlite3_finalize(statement);
    return entries;
}

TEST(BusyStoreTest, AWinWhileTheStoreIsLockedIsStoredOnceTheLockIsReleased) {
    engine::testing::TempFolder temp;
    const fs::path data = temp.Path() / "data";
    WriteDataFolder(data);
    const fs::path storeFile = temp.Path() / "save" / "progress.db";
    engine::LogCapture log;
    GameScene game(GameSceneOptions{data, storeFile, {}});
    engine::Scene& scene = game.Scene();
    const float frame = 1.0f / 60.0f;
    bool cleared = false;
    Subscriptions listening; // also when an assertion below ends the test early
    listening.Add(LevelControllerEvents::LevelCleared, &cleared,
                  [&cleared](const LevelData*, LevelController*) { cleared = true; });
    scene.Step(frame);
    const LevelDataContainer& levels = game.Levels().MainLevels();
    game.Loader().LoadLevel(levels.GetLevelData(0));
    scene.Step(frame);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile.c_str(), &other), SQLITE_OK);
    const std::map<std::string, int> before = StoredEntries(other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The greedy bot wins it by taps, as a player would: the stars are stored with the win.
    Bot bot(game, BotStrategy::Greedy, 1);
    for (int frames = 0; !cleared && frames < 60 * 120; ++frames) {
        bot.BeforeFrame();
        scene.Step(frame);
    }
    ASSERT_TRUE(cleared);
    scene.Step(frame);
    // The game plays on with what it won: the next level reads as unlocked.
    EXPECT_TRUE(levels.GetLevelData(1)->Unlocked());
    EXPECT_EQ(levels.GetLevelData(0)->StarCount(), 3);
    EXPECT_EQ(StoredEntries(other), before) << "nothing reaches the file while it is locked";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    scene.Step(frame);
    std::map<std::string, int> stored = StoredEntries(other);
    sqlite3_close(other);
    EXPECT_EQ(stored["ProgressionData_Busy_01__StarCount"], 3);
    EXPECT_EQ(stored["ProgressionData_Busy_02__Unlocked"], 1);
    EXPECT_EQ(stored["GlobalLevelIndex"], 1);
    EXPECT_EQ(stored["GlobalLevelIndex"], KV::LevelManagement::LevelLoader::GlobalLevelIndex());
    EXPECT_EQ(stored["LastLoadedLevelIndex"], KV::LevelManagement::LevelLoader::LastLoadedLevelIndex());
}

} // namespace
