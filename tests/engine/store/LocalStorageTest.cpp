// The browser's storage glue, in the browser build only: texts cross between C++ and JavaScript
// unchanged, and the browser's refusals come back with its message. Under node the test program
// carries a localStorage like a browser's (local-storage.js).

#include "engine/store/LocalStorage.h"

#include "engine/scene/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/store/WebStore.h"

#include <emscripten/emscripten.h>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        EM_ASM({
            globalThis.localStorage.clear();
            globalThis.decklineStorageRoom = Infinity;
        });
    }
    LocalStorage storage;
    std::string error;
};

TEST_F(LocalStorageTest, TextsCrossUnchanged) {
    EXPECT_FALSE(storage.Get("deckline.progress", error).has_value());
    EXPECT_TRUE(error.empty());
    for (const std::string& text : {std::string(), std::string("{\"entries\":{}}"),
                                    std::string("ключ 🂡 \"q\" \\ \t\n"), std::string(70000, 'x')}) {
        ASSERT_TRUE(storage.Set("🂡 deckline", text, error)) << error;
        EXPECT_EQ(storage.Get("🂡 deckline", error), text);
        EXPECT_TRUE(error.empty()) << error;
    }
    // What C++ wrote is what a script of the page reads.
    ASSERT_TRUE(storage.Set("deckline.progress", "é", error));
    EXPECT_EQ(EM_ASM_INT({ return globalThis.localStorage.getItem("deckline.progress").charCodeAt(0); }),
              0xe9);
}

TEST_F(LocalStorageTest, TheBrowsersRefusalsComeBackWithItsMessage) {
    EM_ASM({ globalThis.decklineStorageRoom = 20; });
    EXPECT_FALSE(storage.Set("deckline.progress", "a text too long to fit", error));
    EXPECT_EQ(error,
              "Failed to execute 'setItem' on 'Storage': Setting the value of 'deckline.progress' exceeded "
              "the quota.");

    // A page whose storage is turned off has no localStorage to call.
    EM_ASM({
        globalThis.decklineSavedStorage = globalThis.localStorage;
        delete globalThis.localStorage;
    });
    error.clear();
    EXPECT_FALSE(storage.Get("deckline.progress", error).has_value());
    EXPECT_FALSE(error.empty());
    LogCapture log;
    auto store = OpenProgressStore("ignored");
    EXPECT_EQ(log.Entries().size(), 1U);
    EM_ASM({ globalThis.localStorage = globalThis.decklineSavedStorage; });
}

TEST_F(LocalStorageTest, ProgressSurvivesAReload) {
    LogCapture log;
    OpenProgressStore("ignored")->SetInt("ProgressionData_Level_02__Unlocked", 1);
    EXPECT_EQ(OpenProgressStore("ignored")->GetInt("ProgressionData_Level_02__Unlocked", 0), 1);
    EXPECT_NE(storage.Get(WebStore::defaultItem, error)->find("\"ProgressionData_Level_02__Unlocked\":1"),
              std::string::npos);
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace engine
