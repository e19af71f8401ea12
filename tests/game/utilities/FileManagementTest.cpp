/*
 * Tests the two path conversions of FileManagement, from project-relative to absolute and back.
 * The fixture points the data folder at a fixed path, so the expected strings do not depend on the
 * machine. Successful conversions must log nothing; failed ones must return no value and log one
 * error.
 */
#include "game/utilities/FileManagement.h"

#include "engine/scene/Log.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using KV::Utilities::FileManagement;

// The data folder is static state that outlives a test, so SetUp keeps the old value and TearDown
// puts it back, which GoogleTest does even after a failed assertion.
class FileManagementTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = FileManagement::DataFolder();
        FileManagement::SetDataFolder("/game/Assets");
    }
    void TearDown() override { FileManagement::SetDataFolder(previous_); }

private:
    std::string previous_;
};

struct Case {
    std::string path;
    std::optional<std::string> expected;
};

TEST_F(FileManagementTest, ToAbsolutePathRootsProjectPathsAtTheDataFolder) {
    // The data folder already ends in Assets, so the leading "Assets" of the path is replaced
    // rather than appended. The one inside "MyAssets" stays.
    const std::vector<Case> cases{
        {"Assets/Levels/a", "/game/Assets/Levels/a"},
        {"Assets/MyAssets/b", "/game/Assets/MyAssets/b"},
        {"Assets", "/game/Assets"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(FileManagement::ToAbsolutePath(c.path), c.expected) << c.path;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FileManagementTest, ToRelativePathKeepsEverythingFromTheFirstAssets) {
    // With two matches the first one counts: cutting at the last would turn "Assets/MyAssets/b"
    // into "Assets/b".
    const std::vector<Case> cases{
        {"/home/me/proj/Assets/Levels/a", "Assets/Levels/a"},
        {"/home/me/proj/Assets/MyAssets/b", "Assets/MyAssets/b"},
        {"Assets/x", "Assets/x"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(FileManagement::ToRelativePath(c.path), c.expected) << c.path;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FileManagementTest, PathsOutsideTheProjectLogTheExactErrorAndGiveNone) {
    struct Failure {
        bool absolute;
        std::string path;
        std::string text;
    };
    // The first path contains "Assets" but does not start with it, so ToAbsolutePath refuses what
    // ToRelativePath would accept.
    const std::vector<Failure> failures{
        {true, "/home/me/proj/Assets/Levels/a",
         "Path \"/home/me/proj/Assets/Levels/a\" is not a project-relative path: it must start with "
         "\"Assets\""},
        {true, "Levels/a", "Path \"Levels/a\" is not a project-relative path: it must start with \"Assets\""},
        {false, "/home/me/proj/Levels/a", "Path \"/home/me/proj/Levels/a\" does not contain \"Assets\""},
        {false, "", "Path \"\" does not contain \"Assets\""},
        // Braces in a path are text, not placeholders.
        {false, "/tmp/{0}/x", "Path \"/tmp/{0}/x\" does not contain \"Assets\""},
    };
    for (const Failure& f : failures) {
        // A fresh capture per row keeps the count at one and entry 0 tied to this path.
        LogCapture log;
        const auto result =
            f.absolute ? FileManagement::ToAbsolutePath(f.path) : FileManagement::ToRelativePath(f.path);
        EXPECT_EQ(result, std::nullopt) << f.path;
        ASSERT_EQ(log.Entries().size(), 1U) << f.path;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text, f.text);
    }
}

} // namespace
