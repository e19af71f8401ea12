// The deal verb: the board of a level record printed as one JSON object, the same on every run
// and the same as the game deals it; records that do not load end with status 2 and their
// problem on the error stream.
#include "app/DealVerb.h"
#include "app/GameScene.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::filesystem::path dataFolder = DECKLINE_DATA_DIR;

// What one run of the verb leaves behind: its exit status and the full text of both streams, so a
// test can compare two runs character by character.
struct DealRun {
    int status;
    std::string out;
    std::string err;
};

// Deals a record file with both streams caught in memory. The data folder can be replaced, which
// lets a test pair a record with card settings that are damaged.
DealRun DealFile(const std::filesystem::path& file, const std::filesystem::path& data = dataFolder) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = Deal(DealOptions{file, data}, out, err);
    return {status, out.str(), err.str()};
}

// The deal runs a game scene of its own, so no other one may be alive while it runs.
class DealTest : public GameSceneTest {};

// Works in two halves: each level is first printed twice and its JSON checked on its own, then a
// real game scene loads the same levels and is compared with the boards kept from the first half.
TEST_F(DealTest, PrintsTheBoardTheGameDealsAsOneJsonObjectTheSameOnEveryRun) {
    const char* names[] = {"Level_01", "Level_02", "Level_03"};
    std::map<std::string, nlohmann::json> boards;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = dataFolder / "levels" / (std::string(name) + ".json");
        const DealRun first = DealFile(file);
        const DealRun second = DealFile(file);
        ASSERT_EQ(first.status, 0) << first.err;
        EXPECT_EQ(first.out, second.out);
        EXPECT_EQ(first.err, "");
        // One line, its fields in this order.
        EXPECT_EQ(first.out.find('\n'), first.out.size() - 1);
        // The order of the fields can be checked only on the raw text. nlohmann::json keeps the
        // keys of an object sorted, so the written order is lost by parsing, and the keys below
        // are compared without regard to order.
        EXPECT_THAT(first.out, StartsWith(std::string(R"({"level": ")") + name + R"(", "seed": )"));
        const nlohmann::json board = nlohmann::json::parse(first.out);
        std::vector<std::string> keys;
        for (const auto& item : board.items()) {
            keys.push_back(item.key());
        }
        EXPECT_THAT(keys,
                    ::testing::UnorderedElementsAre("level", "seed", "width", "height", "spawned", "cells"));
        const int width = board["width"].get<int>();
        ASSERT_EQ(board["cells"].size(), static_cast<std::size_t>(width * board["height"].get<int>()));
        // On these three levels the spawned count equals the number of places on the board, width
        // times height.
        EXPECT_EQ(board["spawned"].get<std::size_t>(), board["cells"].size());
        for (std::size_t i = 0; i < board["cells"].size(); ++i) {
            const nlohmann::json& cell = board["cells"][i];
            const auto index = static_cast<int>(i);
            // Cells are printed row by row, so the index gives the place: with a width of 5, index
            // 7 must be x 2, y 1.
            EXPECT_EQ(cell["x"].get<int>(), index % width);
            EXPECT_EQ(cell["y"].get<int>(), index / width);
            if (cell["value"].is_null()) {
                // An empty place has x, y and a null value and nothing more; offset and yaw come
                // only with a card.
                EXPECT_EQ(cell.size(), 3u);
            } else {
                EXPECT_TRUE(cell["value"].is_string());
                EXPECT_EQ(cell["offset"].size(), 2u);
                EXPECT_TRUE(cell["yaw"].is_number());
            }
        }
        boards[name] = board;
    }

    // The game scene deals the same boards, and every number reads back to the game's own.
    auto game = std::make_unique<GameScene>(Scene(), GameSceneOptions{dataFolder, {}, {}});
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const LevelData* level = game->Levels().FindLevel(name);
        ASSERT_NE(level, nullptr);
        game->Loader().LoadLevel(level);
        const nlohmann::json& board = boards[name];
        EXPECT_EQ(board["seed"].get<int>(), level->Seed());
        EXPECT_EQ(board["height"].get<int>(), game->Grid().Height());
        // Walks the printed cells in step with the grid's own. This works only while the grid
        // hands out its cells in the same row by row order in which they are printed.
        std::size_t i = 0;
        for (const KV::Grid::GridCell* cell : game->Grid().Cells()) {
            // Stops the test when the grid has more cells than were printed, since indexing a
            // const JSON array past its end is undefined behaviour.
            ASSERT_LT(i, board["cells"].size());
            const nlohmann::json& printed = board["cells"][i++];
            Item* card = nullptr;
            // The index has already moved on by now, so skipping an empty place keeps both walks
            // in step.
            if (!cell->GetEntity(card)) {
                EXPECT_TRUE(printed["value"].is_null());
                continue;
            }
            EXPECT_EQ(printed["value"].get<std::string>(), engine::NameOf(card->Value()));
            // Compared exactly and not within a tolerance: the printed number must have enough
            // digits to read back to the same float. The two entries of the offset are x and z, in
            // that order.
            EXPECT_EQ(printed["offset"][0].get<float>(), card->randomPosOffset.x);
            EXPECT_EQ(printed["offset"][1].get<float>(), card->randomPosOffset.z);
            EXPECT_EQ(printed["yaw"].get<float>(), card->randomRotOffset.y);
        }
    }
    DestroyScene(); // before the records the scene's services point into
    game.reset();
}

// Deals the puzzle of a date. The record path stays empty, because a record and a date together
// are refused.
DealRun DealDaily(const std::string& date) {
    std::ostringstream out;
    std::ostringstream err;
    DealOptions options{{}, dataFolder};
    options.dailyDate = date;
    const int status = Deal(options, out, err);
    return {status, out.str(), err.str()};
}

// Covers the date option: the same date gives the same text, the next day gives other cells, and a
// bad date or a date beside a record ends with status 2.
TEST_F(DealTest, ADateDealsOneDailyBoardOnEveryRunAndOtherDatesOthers) {
    const DealRun first = DealDaily("2026-12-25");
    const DealRun second = DealDaily("2026-12-25");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_THAT(first.out, StartsWith(R"({"level": "Daily_2026-12-25", "seed": )"));
    const DealRun next = DealDaily("2026-12-26");
    ASSERT_EQ(next.status, 0) << next.err;
    // Compares the cells alone, as the level names hold the dates and would make the whole objects
    // differ even if the boards were equal.
    EXPECT_NE(nlohmann::json::parse(first.out)["cells"], nlohmann::json::parse(next.out)["cells"]);

    // 2026 is not a leap year, so this date has the right form but names no real day. It must be
    // refused too, not moved on to March 1.
    const DealRun impossible = DealDaily("2026-02-29");
    EXPECT_EQ(impossible.status, 2);
    EXPECT_THAT(impossible.err, HasSubstr("--daily takes a date written YYYY-MM-DD"));
    std::ostringstream out;
    std::ostringstream err;
    DealOptions both{dataFolder / "levels" / "Level_01.json", dataFolder};
    both.dailyDate = "2026-12-25";
    EXPECT_EQ(Deal(both, out, err), 2) << "a record or a date, not both";
}

// Runs the verb on one bad input after another and expects the same outcome each time: status 2,
// nothing on the output stream, and an error text that holds the expected words.
TEST_F(DealTest, ARecordThatDoesNotLoadEndsWithStatusTwo) {
    engine::testing::TempFolder temp;
    // A data folder whose card settings file exists but is not JSON. It tells settings that fail
    // to load apart from settings that have no file.
    const std::filesystem::path brokenData = temp.Path() / "data";
    std::filesystem::create_directories(brokenData / "cards");
    engine::testing::WriteBytes(brokenData / "cards" / "broken.json", "{ not json");
    struct Case {
        const char* name;
        const char* record; // nullptr: no file at all
        std::filesystem::path data;
        std::string error;
    };
    const Case cases[] = {
        {"no such file", nullptr, dataFolder, "there is no such record file"},
        {"a field out of its range", R"({"width": 0})", dataFolder, R"(field "width": 0 is below 1)"},
        // A spawn limit below the board is refused when the record is read.
        {"a spawn limit below the board", R"({"width": 3, "height": 4, "spawnQuantityLimit": 5})", dataFolder,
         R"(field "spawnQuantityLimit": 5 is below width x height = 12)"},
        {"card settings without a record", R"({"itemSettings": "nothing"})", dataFolder,
         "has no record file"},
        {"card settings that do not load", R"({"itemSettings": "broken"})", brokenData,
         "the card settings 'broken' it names did not load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = temp.Path() / "Level_Bad.json";
        // The cases share one file name, so the record of the case before must go first; otherwise
        // a case without a record would find an old one. Removing a file that is not there is no
        // error.
        std::filesystem::remove(file);
        if (c.record != nullptr) {
            engine::testing::WriteBytes(file, c.record);
        }
        const DealRun run = DealFile(file, c.data);
        EXPECT_EQ(run.status, 2);
        // A failed deal prints no part of a board, so whoever reads the output gets a whole object
        // or nothing.
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr(c.error));
    }
}

} // namespace
