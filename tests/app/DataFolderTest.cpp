// Where the program finds its records without --data: beside the installed program when its
// installation holds them, in the source tree when it runs from the build it was made in, and
// otherwise still the installed place, so that the error names it (never a source tree that
// happens to be on the machine).
#include "app/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

struct FolderCase {
    const char* what;
    const char* program;   // relative to the temporary folder; "" when unknown
    bool installedRecords; // whether prefix/share/deckline/data holds a level list
    const char* expected;  // relative to the temporary folder
};

class DataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, FindsTheRecords) {
    const FolderCase& c = GetParam();
    engine::testing::TempFolder temp;
    const fs::path& root = temp.Path();
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "build/app");
    fs::create_directories(root / "build2/app");
    fs::create_directories(root / "source/data/levels");
    std::ofstream(root / "source/data/levels/main.json") << R"({"levels": []})";
    if (c.installedRecords) {
        fs::create_directories(root / "prefix/share/deckline/data/levels");
        std::ofstream(root / "prefix/share/deckline/data/levels/main.json") << R"({"levels": []})";
    }
    const DataFolderPlaces places{std::string(c.program).empty() ? fs::path{} : root / c.program,
                                  "../share/deckline/data", root / "build", root / "source/data"};
    EXPECT_EQ(FindDataFolder(places), (root / c.expected).lexically_normal()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataFolderTest,
    ::testing::Values(FolderCase{"installed", "prefix/bin/deckline", true, "prefix/share/deckline/data"},
                      FolderCase{"installed, records missing: named all the same", "prefix/bin/deckline",
                                 false, "prefix/share/deckline/data"},
                      FolderCase{"run from its build", "build/app/deckline", false, "source/data"},
                      FolderCase{"a folder whose name only starts like the build's", "build2/app/deckline",
                                 false, "build2/share/deckline/data"},
                      FolderCase{"a program that cannot say where it is", "", false, "source/data"}));

TEST(RunningProgramTest, IsThisTestProgram) {
    const fs::path program = RunningProgram();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(fs::equivalent(program, "/proc/self/exe"));
}

} // namespace
