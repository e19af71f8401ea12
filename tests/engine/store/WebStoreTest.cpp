// The browser store: what it writes survives a reload, a text it cannot read is copied aside and
// progress starts afresh, and a storage that refuses is reported, never silently trusted.

#include "engine/store/WebStore.h"

#include "engine/scene/Log.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/store/ItemStorage.h"

#include <array>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Items;
using testing::ItemStorage;

constexpr const char* item = "deckline.progress";

// The store owns its ItemStorage while the Items stay shared, so a test can look at or change the
// texts behind an open store.
std::unique_ptr<KeyValueStore> OpenOver(const std::shared_ptr<Items>& items) {
    return WebStore::Open(std::make_unique<ItemStorage>(items));
}

std::vector<std::string> BrokenCopies(const Items& items) {
    std::vector<std::string> names;
    for (const auto& [name, text] : items.texts) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The store's own item lacks the suffix and is not counted.
        if (name.rfind(std::string(item) + ".broken-", 0) == 0) {
            names.push_back(name);
        }
    }
    return names;
}

// Builds the same local-time stamp that the store puts in a copy's name. If the two formats drift
// apart, the collision test below no longer collides. The stamp takes 15 characters, so 32 leave
// ample room for the terminator.
std::string Stamp(std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    return stamp.data();
}

TEST(WebStore, WritesAtOnceAndReadsBackAfterAReload) {
    LogCapture log;
    auto items = std::make_shared<Items>();
    auto store = OpenOver(items);
    // Opening over nothing writes an empty store straight away. The comparison is exact, so it
    // also pins the compact form and the alphabetical order of the fields.
    EXPECT_EQ(items->texts.at(item), R"({"entries":{},"format":"deckline-progress","version":1})");

    store->SetInt("GlobalLevelIndex", 4);
    // The lowest 32-bit value is spelled as a subtraction because 2147483648 does not fit an int
    // literal, so negating it would start from a wider type.
    store->SetInt("ProgressionData_Level_03__StarCount", -2147483647 - 1);
    store->SetInt("PlayerMoneyAmount", 2147483647);
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
    // A second page opened now (the tab reloaded without this one closing) sees every write.
    auto reloaded = OpenOver(items);
    EXPECT_EQ(reloaded->GetInt("GlobalLevelIndex", 0), 4);
    EXPECT_EQ(reloaded->GetInt("ProgressionData_Level_03__StarCount", 0), -2147483647 - 1);
    EXPECT_EQ(reloaded->GetInt("PlayerMoneyAmount", 0), 2147483647);
    EXPECT_FALSE(reloaded->HasKey("Gone"));
    EXPECT_TRUE(BrokenCopies(*items).empty());
    EXPECT_TRUE(log.Entries().empty());
}

// The text is planted as the stored item, and the reason is the part of the logged message between
// parentheses.
struct DamagedCase {
    const char* text;
    const char* reason;
};

TEST(WebStore, ATextItCannotReadIsCopiedAsideAndProgressStartsAfresh) {
    // The cases go from the outside in: text that does not parse, JSON of another shape, a wrong
    // or absent version, an unknown field, then bad entries. The two large numbers lie one past
    // each end of the 32-bit range. One bad entry condemns the whole text, even beside a good one
    // such as "a":1.
    const DamagedCase cases[] = {
        {"", "it is not JSON"},
        {"{\"format\":\"deckline-progress\",\"version\":1,\"entries\":{\"GlobalLevelIndex\":3",
         "it is not JSON"},
        {"[1, 2]", "it is not deckline-progress (no \"format\": \"deckline-progress\")"},
        {R"({"theme":"dark","volume":7})",
         "it is not deckline-progress (no \"format\": \"deckline-progress\")"},
        {R"({"format":"deckline-progress","version":2,"entries":{}})",
         "its version is 2; this game reads version 1"},
        {R"({"format":"deckline-progress","entries":{}})", "its version is null; this game reads version 1"},
        {R"({"format":"deckline-progress","version":1,"entries":{},"coins":5})",
         "it has a field \"coins\" this game does not know"},
        {R"({"format":"deckline-progress","version":1,"entries":[3]})", "it has no object of \"entries\""},
        {R"({"format":"deckline-progress","version":1,"entries":{"a":1,"GlobalLevelIndex":"3"}})",
         "the entry \"GlobalLevelIndex\" holds \"3\", not a whole number of 32 bits"},
        {R"({"format":"deckline-progress","version":1,"entries":{"GlobalLevelIndex":1.5}})",
         "the entry \"GlobalLevelIndex\" holds 1.5, not a whole number of 32 bits"},
        {R"({"format":"deckline-progress","version":1,"entries":{"GlobalLevelIndex":2147483648}})",
         "the entry \"GlobalLevelIndex\" holds 2147483648, not a whole number of 32 bits"},
        {R"({"format":"deckline-progress","version":1,"entries":{"GlobalLevelIndex":-2147483649}})",
         "the entry \"GlobalLevelIndex\" holds -2147483649, not a whole number of 32 bits"},
        {R"({"format":"deckline-progress","version":1,"entries":{"GlobalLevelIndex":null}})",
         "the entry \"GlobalLevelIndex\" holds null, not a whole number of 32 bits"},
    };
    for (const DamagedCase& damaged : cases) {
        SCOPED_TRACE(damaged.text);
        LogCapture log;
        auto items = std::make_shared<Items>();
        items->texts[item] = damaged.text;
        auto store = OpenOver(items);

        const std::vector<std::string> copies = BrokenCopies(*items);
        // An assertion that stops the test, because copies[0] is read right after it.
        ASSERT_EQ(copies.size(), 1U);
        EXPECT_EQ(items->texts.at(copies[0]), damaged.text);
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error,
                         "The store in the browser's storage under \"deckline.progress\" cannot be read (" +
                             std::string(damaged.reason) + "). It was copied to \"" + copies[0] +
                             "\" for inspection, and progress starts afresh."))
            << log.Entries()[0].text;
        // Fresh progress, kept: the next page opens it without a word.
        EXPECT_FALSE(store->HasKey("GlobalLevelIndex"));
        store->SetInt("GlobalLevelIndex", 1);
        // The first store is still open here, so the value can only come from the text that
        // replaced the damaged one.
        EXPECT_EQ(OpenOver(items)->GetInt("GlobalLevelIndex", 0), 1);
        // Still the single entry from the first opening: the reopening found nothing to report.
        EXPECT_EQ(log.Entries().size(), 1U);
    }
}

TEST(WebStore, ACopyAsideNeverReplacesAnEarlierOne) {
    LogCapture log;
    auto items = std::make_shared<Items>();
    const std::time_t now = std::time(nullptr);
    // The clock may tick between reading it here and the opening below. Taking the names of both
    // this second and the next makes the collision certain either way.
    for (const std::time_t at : {now, now + 1}) {
        items->texts[std::string(item) + ".broken-" + Stamp(at)] = "earlier";
    }
    items->texts[item] = "damaged";
    // The returned store is dropped at once, as the copying is done by the time Open returns.
    OpenOver(items);
    const std::vector<std::string> copies = BrokenCopies(*items);
    ASSERT_EQ(copies.size(), 3U);
    int earlier = 0;
    for (const std::string& name : copies) {
        const std::string& text = items->texts.at(name);
        earlier += text == "earlier" ? 1 : 0;
        if (text == "damaged") {
            // A plain stamp has six digits after its last dash, so this ending can only be a
            // counter added to a name already taken.
            EXPECT_TRUE(name.ends_with("-2")) << name;
        }
    }
    EXPECT_EQ(earlier, 2);
}

TEST(WebStore, AWriteTheBrowserRefusesIsReportedAndTheOldValueStays) {
    LogCapture log;
    auto items = std::make_shared<Items>();
    auto store = OpenOver(items);
    store->SetInt("GlobalLevelIndex", 2);
    store->SetInt("Gone", 1);
    // The name counts towards the room as well as the text, so this leaves not one character to
    // spare.
    items->room = items->texts.at(item).size() + std::string(item).size(); // full as it is
    // Five digits in place of one need four characters more than there are.
    store->SetInt("GlobalLevelIndex", 30000); // a longer text than the one stored
    store->SetInt("ProgressionData_Level_02__Unlocked", 1);
    store->DeleteKey("Gone"); // smaller, so it fits: deleting never needs room
    // A refused value must also leave the store's memory. Otherwise the deletion's write, which
    // did go through, would have carried it along.
    EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 2);
    EXPECT_FALSE(store->HasKey("ProgressionData_Level_02__Unlocked"));
    EXPECT_FALSE(store->HasKey("Gone"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not save \"GlobalLevelIndex\" = 30000 in the browser's storage under "
                             "\"deckline.progress\": The quota has been exceeded. The value is not kept."));
    // One entry for each of the two refused writes and none for the deletion.
    EXPECT_EQ(log.Entries().size(), 2U);
    // The refused writes left the stored text as it was.
    EXPECT_EQ(OpenOver(items)->GetInt("GlobalLevelIndex", 0), 2);

    items->unreadable = true; // every write refused now
    store->SetInt("Kept", 1);
    store->DeleteKey("GlobalLevelIndex");
    EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not delete \"GlobalLevelIndex\" from the browser's storage "
                             "under \"deckline.progress\": The quota has been exceeded. It "
                             "keeps its old value."));
    // Needed before reopening: over an unreadable storage Open would hand back an empty store in
    // memory.
    items->unreadable = false;
    auto reloaded = OpenOver(items);
    EXPECT_EQ(reloaded->GetInt("GlobalLevelIndex", 0), 2);
    EXPECT_FALSE(reloaded->HasKey("Gone"));
}

TEST(WebStore, AStorageThatCannotServeGivesProgressInMemoryWithAnError) {
    struct Case {
        const char* what;
        bool unreadable;
        std::size_t room;
        const char* stored;
        const char* reason;
    };
    // The cast of -1 gives the largest size, so the first case fails by being unreadable and not
    // for lack of room. In the last, the name and "damaged" take 17 + 7 = 24 of the 30 characters,
    // while a copy needs another 17 + 8 + 15 + 7 = 47.
    const Case cases[] = {
        {"no storage for the page", true, static_cast<std::size_t>(-1), nullptr, "The operation is insecure"},
        {"no room for a fresh store", false, 0, nullptr, "The quota has been exceeded"},
        {"no room to copy a damaged text aside", false, 30, "damaged",
         "it cannot be read (it is not JSON) and could not be copied aside (The quota has been exceeded)"},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.what);
        LogCapture log;
        auto items = std::make_shared<Items>();
        if (failing.stored != nullptr) {
            items->texts[item] = failing.stored;
        }
        items->unreadable = failing.unreadable;
        items->room = failing.room;
        auto store = OpenOver(items);
        // Both kinds of store share one interface, so the cast is what tells the fallback from a
        // working browser store.
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(
            log.Contains(LogLevel::Error,
                         "Could not open the store in the browser's storage under \"deckline.progress\": " +
                             std::string(failing.reason) +
                             ". Progress will not be kept: it lives in memory until the page closes."))
            << (log.Entries().empty() ? "" : log.Entries()[0].text);
        // What was there is left exactly as it was.
        EXPECT_EQ(items->texts.size(), failing.stored != nullptr ? 1U : 0U);
        store->SetInt("GlobalLevelIndex", 5);
        EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 5);
    }
}

} // namespace
} // namespace engine
