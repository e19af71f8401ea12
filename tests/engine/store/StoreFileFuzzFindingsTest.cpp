// Progress files that the store fuzzer found the game unable to handle, kept so that they stay
// handled: each must be moved aside with its bytes and replaced by a fresh store that keeps what
// is written to it, never leave the player's progress in memory only.
#include "engine/scene/Log.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/MovedAside.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using testing::MovedAside;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Store files whose header a healthy store never has:
// - a schema of a format this SQLite does not know (a format number beyond 4 at byte 44):
//   SQLite answers "unsupported file format" rather than "not a database", and the store used
//   to fall back to memory, start after start;
// - a write version beyond 2 (byte 18): SQLite reads such a file but refuses every write, so
//   the store opened, kept nothing and lost every win at close.
struct BadHeader {
    const char* story;
    std::vector<std::pair<std::size_t, char>> bytes; // offset, new value
    const char* reason;
};

class StoreFileFuzzFindings : public ::testing::TestWithParam<BadHeader> {};

TEST_P(StoreFileFuzzFindings, AFileOfABadHeaderIsMovedAsideAndReplaced) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    {
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
        store->SetInt("GlobalLevelIndex", 4);
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 100U);
    for (const auto& [offset, value] : GetParam().bytes) {
        bytes[offset] = value;
    }
    WriteBytes(path, bytes);

    LogCapture log;
    std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    const std::vector<std::filesystem::path> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_TRUE(ReadBytes(moved[0]) == bytes);
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].text.rfind(
                  "The store " + path.string() + " cannot be read (" + GetParam().reason + ")", 0),
              0U)
        << log.Entries()[0].text;

    EXPECT_FALSE(store->HasKey("GlobalLevelIndex"));
    store->SetInt("GlobalLevelIndex", 1);
    store.reset();
    store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 1);
    EXPECT_EQ(log.Entries().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Header, StoreFileFuzzFindings,
    ::testing::Values(
        BadHeader{"UnknownSchemaFormat", {{44, 0}, {45, 0}, {46, 0}, {47, 5}}, "unsupported file format"},
        BadHeader{"WriteVersionBeyondTwo",
                  {{18, 18}},
                  "SQLite refuses to write to it: attempt to write a readonly database"}),
    [](const ::testing::TestParamInfo<BadHeader>& param) { return std::string(param.param.story); });

} // namespace
} // namespace engine
