// The process-wide store slot: never silent without a store, never dangling after one.

#include "engine/scene/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/WebStore.h"
#include "tests/engine/store/ItemStorage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Storage forwards its static calls to the store last given to Use and holds only a plain pointer
// to it, so a store has to clear the slot when it is destroyed. The first test empties the slot
// explicitly, since it is shared by the whole process, and expects one error from each of its
// three calls. The second passes the slot from one kind of store to the next.
TEST(Storage, WithoutAStoreReadsGiveTheFallbackAndWritesAreDroppedWithAnError) {
    Storage::Use(nullptr);
    LogCapture log;
    EXPECT_EQ(Storage::GetInt("LastLoadedLevelIndex", 3), 3);
    Storage::SetInt("PlayerMoneyAmount", 5);
    EXPECT_FALSE(Storage::HasKey("PlayerMoneyAmount"));

    EXPECT_EQ(log.Entries().size(), 3U);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No store is in use, so \"LastLoadedLevelIndex\" reads as 3. Install a "
                             "store with Storage::Use at start-up."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No store is in use, so \"PlayerMoneyAmount\" = 5 was not saved. "
                             "Install a store with Storage::Use at start-up."));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No store is in use, so \"PlayerMoneyAmount\" reads as missing. "
                             "Install a store with Storage::Use at start-up."));
}

TEST(Storage, ReachesTheStoreInUseAndForgetsItWhenItIsDestroyed) {
    testing::TempFolder folder;
    LogCapture log;
    std::unique_ptr<KeyValueStore> stores[] = {
        std::make_unique<MemoryStore>(), OpenProgressStore(folder.Path() / "progress.db"),
        WebStore::Open(std::make_unique<testing::ItemStorage>(std::make_shared<testing::Items>()))};
    for (std::unique_ptr<KeyValueStore>& store : stores) {
        Storage::Use(store.get());
        Storage::SetInt("GlobalLevelIndex", 6);
        // Asking the store directly shows that the write went through the slot into this store.
        EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 6);
        EXPECT_EQ(Storage::GetInt("GlobalLevelIndex"), 6);
        EXPECT_TRUE(Storage::HasKey("GlobalLevelIndex"));
        // Nothing calls Use(nullptr) first, so the null below comes from the store's own
        // destruction. Otherwise Current would point at freed memory.
        store.reset();
        EXPECT_EQ(Storage::Current(), nullptr);
    }
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace engine
