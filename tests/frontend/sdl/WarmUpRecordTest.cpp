/*
 * Checks that a warm-up counts as done only when the file on disk holds the same key. Nearly every
 * step builds a new record object, so an answer can come only from the file and not from memory.
 * The fixture gives each test an empty place to work in and removes it afterwards.
 */
#include "frontend/sdl/WarmUpRecord.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using frontend::WarmUpRecord;

class WarmUpRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at once apart. The folder is cleared but not
        // created, so a test can check that Note makes it.
        folder = std::filesystem::temp_directory_path() / ("deckline-warmup-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(WarmUpRecordTest, OnlyTheSameProgramAndDriverSkipTheWarmUpOnceItWasDone) {
    const std::filesystem::path file = folder / "deckline" / "driver-warm-up";
    EXPECT_FALSE(WarmUpRecord(file, 7).Done()) << "nothing noted yet";
    WarmUpRecord(file, 7).Note(); // also makes the missing folders
    EXPECT_TRUE(WarmUpRecord(file, 7).Done());
    EXPECT_FALSE(WarmUpRecord(file, 8).Done()) << "another program or driver warms up again";
    WarmUpRecord(file, 8).Note();
    EXPECT_FALSE(WarmUpRecord(file, 7).Done()) << "the record holds the last key only";
}

TEST_F(WarmUpRecordTest, ADamagedOrUnwritableRecordMeansWarmingUpAgain) {
    // Needed because the plain file streams below do not create folders.
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "driver-warm-up";
    WarmUpRecord(file, 7).Note();
    // The temporary stream closes at the end of this statement, so the short text is on disk
    // before Done reads it.
    std::ofstream(file, std::ios::trunc) << "deckline driver warm-up 00000000000000"; // cut short
    EXPECT_FALSE(WarmUpRecord(file, 7).Done());

    // The parent is a regular file, so no folder or record can be made beneath it.
    const std::filesystem::path blocked = folder / "a-file" / "driver-warm-up";
    std::ofstream(folder / "a-file") << "not a folder";
    WarmUpRecord(blocked, 7).Note(); // cannot be written: let be
    EXPECT_FALSE(WarmUpRecord(blocked, 7).Done());

    EXPECT_FALSE(WarmUpRecord({}, 7).Done()) << "no file: every start warms up";
    WarmUpRecord({}, 7).Note();
}

} // namespace
