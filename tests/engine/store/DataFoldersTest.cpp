// Where the player's progress file goes, and creating its folder.

#include "engine/store/DataFolders.h"

#include "engine/scene/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdlib.h>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets or clears an environment variable for the length of a scope.
class ScopedVariable {
public:
    // Copies the old value before Apply changes it, since setenv may invalidate the pointer from
    // getenv. The name is kept as a bare pointer and must outlive the object; the tests pass
    // literals.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    // Puts the old value back, or unsets the variable if it was not set before.
    ~ScopedVariable() { Apply(old_); }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        // No value unsets the variable, while an empty string sets it to empty; the table below
        // needs both.
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolders, PlayerDataFolderFollowsXdgDataHomeElseHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string folder;
    };
    // XDG_DATA_HOME counts only as an absolute path: empty or relative, it gives way to HOME with
    // .local/share added. A relative HOME is no use either, and the result is then an empty path.
    const std::vector<Case> cases = {
        {"/data/player", "/home/player", "/data/player/deckline"},
        {std::nullopt, "/home/player", "/home/player/.local/share/deckline"},
        {"", "/home/player", "/home/player/.local/share/deckline"},
        {"relative/data", "/home/player", "/home/player/.local/share/deckline"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative/home", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.dataHome.value_or("(unset)") + " / " + test.home.value_or("(unset)"));
        // Both variables are restored at the end of each round, so no case sees the values of the
        // one before.
        const ScopedVariable dataHome("XDG_DATA_HOME", test.dataHome);
        const ScopedVariable home("HOME", test.home);
        LogCapture log;
        EXPECT_EQ(PlayerDataFolder().string(), test.folder);
        EXPECT_EQ(DefaultStorePath().string(), test.folder.empty() ? "" : test.folder + "/progress.db");
        // Each of the two calls above logs its own error when there is no folder, hence 2.
        EXPECT_EQ(log.Count(LogLevel::Error), test.folder.empty() ? 2 : 0);
    }
}

TEST(DataFolders, EnsureFolderCreatesMissingParentsAndReportsWhatItCannotCreate) {
    testing::TempFolder folder;
    LogCapture log;
    const std::filesystem::path nested = folder.Path() / "a" / "b" / "deckline";
    EXPECT_TRUE(EnsureFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    // A folder that is already there counts as success and logs nothing.
    EXPECT_TRUE(EnsureFolder(nested));
    EXPECT_TRUE(log.Entries().empty());

    // A plain file blocks in two ways: it takes the name of the folder itself, or it stands where
    // a parent should be.
    testing::WriteBytes(folder.Path() / "file", "x");
    for (const std::filesystem::path& blocked :
         {folder.Path() / "file", folder.Path() / "file" / "deckline"}) {
        log.Clear();
        EXPECT_FALSE(EnsureFolder(blocked));
        ASSERT_EQ(log.Entries().size(), 1U);
        // rfind from position 0 tests how the text begins; the reason after the colon is left open
        // and printed on failure.
        EXPECT_EQ(log.Entries()[0].text.rfind("Could not create the folder " + blocked.string() + ": ", 0),
                  0U)
            << log.Entries()[0].text;
    }
}

} // namespace
} // namespace engine
