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
#include <vector>

namespace engine {
namespace {

using testing::MovedAside;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A store file whose header says its schema is of a format this SQLite does not know (a
// format number beyond 4 at byte 44): SQLite answers "unsupported file format" rather than "not
// a database", and the store used to fall back to memory, start after start.
TEST(StoreFileFuzzFindings, AFileOfAnUnknownSchemaFormatIsMovedAsideAndReplaced) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    {
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
        store->SetInt("GlobalLevelIndex", 4);
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 100U);
    bytes[44] = 0;
    bytes[45] = 0;
    bytes[46] = 0;
    bytes[47] = 5;
    WriteBytes(path, bytes);

    LogCapture log;
    std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    const std::vector<std::filesystem::path> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_TRUE(ReadBytes(moved[0]) == bytes);
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].text.rfind(
                  "The store " + path.string() + " cannot be read (unsupported file format)", 0),
              0U)
        << log.Entries()[0].text;

    EXPECT_FALSE(store->HasKey("GlobalLevelIndex"));
    store->SetInt("GlobalLevelIndex", 1);
    store.reset();
    store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 1);
    EXPECT_EQ(log.Entries().size(), 1U);
}

} // namespace
} // namespace engine
