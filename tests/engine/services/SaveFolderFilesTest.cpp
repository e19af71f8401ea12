// The files the services write in the player's save folder: the analytics reports and the
// reminders. A symbolic link planted at any of their names is never written through; a report
// always starts on a line of its own; the reports file is capped, the oldest reports going
// first; a write that keeps failing is said once.
#include "engine/scene/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/Notifications.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
    std::istringstream text(testing::ReadBytes(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A file elsewhere that a link in the save folder points at; it must keep its bytes.
struct Target {
    explicit Target(const fs::path& folder) : path(folder / "elsewhere" / "precious.txt") {
        fs::create_directories(path.parent_path());
        testing::WriteBytes(path, bytes);
    }
    bool Untouched() const { return testing::ReadBytes(path) == bytes; }

    fs::path path;
    std::string bytes = "the player's own file\n";
};

TEST(SaveFolderFiles, AnalyticsNeverWritesThroughALink) {
    testing::TempFolder folder;
    const Target target(folder.Path());
    const fs::path file = folder.Path() / "save" / "analytics.jsonl";
    fs::create_directories(file.parent_path());
    fs::create_symlink(target.path, file);
    LogCapture log;
    Analytics analytics(file);
    analytics.ReportGameStarted("0_Level_01", {});
    analytics.ReportGameFinished(true, 3.0f, "0_Level_01", {});

    EXPECT_TRUE(target.Untouched());
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not open " + file.string() +
                                                  " to add analytics reports: it is a symbolic link, and the "
                                                  "game writes nothing through a link in the save folder."));
    EXPECT_EQ(analytics.Recent().size(), 2u);
}

TEST(SaveFolderFiles, RemindersNeverWriteThroughALink) {
    for (const char* linked : {"notifications.json.tmp", "notifications.json"}) {
        SCOPED_TRACE(linked);
        testing::TempFolder folder;
        const Target target(folder.Path());
        const fs::path save = folder.Path() / "save";
        fs::create_directories(save);
        fs::create_symlink(target.path, save / linked);
        LogCapture log;
        NotificationService reminders(save / "notifications.json");
        reminders.Schedule("Deckline", "Come back!", 1h);

        EXPECT_TRUE(target.Untouched());
        EXPECT_FALSE(fs::is_symlink(save / "notifications.json"));
        const nlohmann::json saved = nlohmann::json::parse(testing::ReadBytes(save / "notifications.json"));
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0]["text"], "Come back!");
        EXPECT_FALSE(fs::exists(fs::symlink_status(save / "notifications.json.tmp")));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST(SaveFolderFiles, RemindersThatCannotBeWrittenAreSaidOnce) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.Path() / "plain-file", "x");
    const fs::path file = folder.Path() / "plain-file" / "notifications.json";
    LogCapture log;
    NotificationService reminders(file);
    reminders.Initialize();
    reminders.Schedule("Deckline", "Come back!", 1h);
    reminders.Schedule("Deckline", "Your cards miss you.", 2h);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(reminders.Pending().size(), 2u);
}

TEST(SaveFolderFiles, AReportAfterAPartialLineStartsALineOfItsOwn) {
    testing::TempFolder folder;
    const fs::path file = folder.Path() / "analytics.jsonl";
    testing::WriteBytes(file, "{\"time\":\"2026-12-23T09:41:24.512Z\",\"kind\":\"game_sta");
    Analytics analytics(file);
    analytics.ReportGameStarted("0_Level_01", {});
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["level"], "0_Level_01");
}

// Past the cap the file is set aside as analytics.jsonl.1 (replacing the one before) and a new
// one begins, so the newest reports are always kept and the folder holds at most twice the cap.
TEST(SaveFolderFiles, TheReportsFileIsCappedAndKeepsTheNewestReports) {
    testing::TempFolder folder;
    const fs::path file = folder.Path() / "analytics.jsonl";
    const fs::path older = folder.Path() / "analytics.jsonl.1";
    testing::WriteBytes(older, "the oldest reports\n");
    const std::string line = std::string(99, 'x') + "\n";
    std::string full;
    while (full.size() < Analytics::FileCap) {
        full += line;
    }
    testing::WriteBytes(file, full);
    Analytics analytics(file);
    analytics.ReportGameStarted("0_Level_01", {});

    EXPECT_EQ(testing::ReadBytes(older), full);
    const std::vector<std::string> lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["level"], "0_Level_01");

    // Below the cap, reports are added to the file as ever.
    analytics.ReportGameStarted("1_Level_02", {});
    EXPECT_EQ(Lines(file).size(), 2u);
    EXPECT_EQ(testing::ReadBytes(older), full);
}

} // namespace
} // namespace engine
