// What every KeyValueStore promises, run against the in-memory store, the browser store and, where
// SQLite is built, the SQLite store.

#include "engine/scene/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/WebStore.h"
#include "tests/engine/store/ItemStorage.h"
#include "tests/support/TempFolder.h"

#ifndef __EMSCRIPTEN__
#include "engine/store/SqliteStore.h"
#endif

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::TempFolder;

// Each TEST_P below runs once for every StoreKind that Kinds() lists. The fixture opens that
// kind's store in a fresh folder, the test uses it only through KeyValueStore, and TearDown turns
// anything logged meanwhile into a failure. A new kind of store joins the contract with one more
// entry in Kinds().
constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();

// name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores. open may ignore the folder if its store needs no file.
struct StoreKind {
    std::string name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& folder)> open;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter;
// otherwise it would print the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class StoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Runs before the members are destroyed, so lines logged while the store closes are not seen
    // here.
    void TearDown() override {
        for (const LogEntry& entry : log.Entries()) {
            ADD_FAILURE() << "unexpected log line: " << entry.text;
        }
    }

    // The order of these three matters. store is opened from folder and with log already
    // listening, and destruction runs backwards, so the store closes before its folder goes.
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<KeyValueStore> store = GetParam().open(folder.Path());
};

TEST_P(StoreContract, MissingKeysGiveTheFallback) {
    store->SetInt("written", 5);
    for (const std::int32_t fallback : {0, -7, lowest, highest}) {
        EXPECT_EQ(store->GetInt("never written", fallback), fallback);
    }
    EXPECT_FALSE(store->HasKey("never written"));
}

TEST_P(StoreContract, ValuesReadBackExactlyAndOverwrite) {
    for (const std::int32_t value : {1, 0, -1, lowest, highest, 123456789, -987654321}) {
        store->SetInt("ProgressionData_Level_07__StarCount", value);
        EXPECT_EQ(store->GetInt("ProgressionData_Level_07__StarCount", 42), value);
        // A value equal to the usual fallback is still a written key.
        EXPECT_TRUE(store->HasKey("ProgressionData_Level_07__StarCount"));
    }
}

TEST_P(StoreContract, KeysAreStoredVerbatimAndNeverChangeTheQuery) {
    const std::vector<std::string> keys = {
        "GlobalLevelIndex",
        "it's",
        "say \"hi\"",
        "a; DROP TABLE entries; --",
        "x' OR '1'='1",
        "%",
        "_",
        "back\\slash",
        "tab\tand\nnewline",
        "ключ прогресса",
        "🂡 ace",
        "ProgressionData_Level 01__Unlocked",
    };
    // All keys are written before the first is read, with values 100 to 111, so two keys that fell
    // together would show up as a wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store->SetInt(keys[i], static_cast<std::int32_t>(i) + 100);
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<std::int32_t>(i) + 100) << keys[i];
    }
    // Keys that would match something if they were spliced into SQL or used as patterns.
    for (const char* missing : {"' OR '1'='1", "%%", "IT'S", "globallevelindex", "x' OR '1'='1' --"}) {
        EXPECT_FALSE(store->HasKey(missing)) << missing;
        EXPECT_EQ(store->GetInt(missing, -1), -1) << missing;
    }

    // A view into a longer text is the key it shows, not the text up to the next terminator.
    const std::string longer = "LevelSuffix";
    // The view shows "Level", but "Suffix" follows it in memory with no terminator between, so a
    // store that ignored the view's length would write "LevelSuffix".
    store->SetInt(std::string_view(longer).substr(0, 5), 9);
    EXPECT_EQ(store->GetInt("Level", 0), 9);
    EXPECT_FALSE(store->HasKey(longer));
    // The empty key is a key like any other, however the empty view was made.
    store->SetInt(std::string_view(), 11);
    // The view written above has a null data pointer while "" has a real one; both must name the
    // same key.
    EXPECT_EQ(store->GetInt("", 0), 11);
}

TEST_P(StoreContract, DeleteKeyRemovesOnlyThatKey) {
    store->SetInt("kept", 1);
    store->SetInt("gone", 2);
    store->DeleteKey("gone");
    // Deleting a key that was never there must change nothing and, because of TearDown, log
    // nothing.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("gone", -5), -5);
    EXPECT_EQ(store->GetInt("kept", 0), 1);
    store->SetInt("gone", 3);
    EXPECT_EQ(store->GetInt("gone", 0), 3);
}

std::vector<StoreKind> Kinds() {
    std::vector<StoreKind> kinds = {{"Memory",
                                     [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                                         return std::make_unique<MemoryStore>();
                                     }},
                                    {"Web", [](const std::filesystem::path&) {
                                         // Each store gets Items of its own, so no test sees what
                                         // another wrote.
                                         return WebStore::Open(std::make_unique<testing::ItemStorage>(
                                             std::make_shared<testing::Items>()));
                                     }}};
#ifndef __EMSCRIPTEN__
    kinds.push_back({"Sqlite", [](const std::filesystem::path& folder) {
                         // "nested" does not exist yet, so Open has to create the folder as well.
                         return SqliteStore::Open(folder / "nested" / "progress.db");
                     }});
#endif
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<StoreKind>& kind) { return kind.param.name; });

} // namespace
} // namespace engine
