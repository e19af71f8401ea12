// The analytics service: one JSON line per report in the order the properties were given, a
// readable log line, the slot the game reports through, and write problems that never stop the
// game.
#include "engine/services/Analytics.h"

#include "engine/scene/Log.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

// Whole days plus a time of day with 512 ms, so the tests can expect the exact text
// 2026-12-23T09:41:24.512Z, fraction included.
const std::chrono::system_clock::time_point fixedTime =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + 9h + 41min + 24s + 512ms;

// std::getline drops the line end and also returns a last line that has none, so the count of
// lines says nothing about whether the file ends in a newline.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream text(testing::ReadBytes(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Deliberately not in alphabetical order, so that a sorted object shows.
const AnalyticsProperties properties = {{"LEVEL_INDEX", 4}, {"LEVEL_NAME", "Level_05"}, {"MATCH_PARAM", 3}};

TEST(Analytics, EachReportIsOneJsonLineAddedToTheFile) {
    testing::TempFolder folder;
    const auto file = folder.Path() / "player" / "analytics.jsonl"; // its folder does not exist yet
    LogCapture log;
    Analytics analytics(file);
    // With the clock held still, whole lines can be compared as text, time included.
    analytics.SetClock([] { return fixedTime; });

    analytics.ReportGameStarted("4_Level_05", properties);
    analytics.ReportGameFinished(true, 3.0f, "4_Level_05", properties);
    // The third report passes no properties, to show what an empty set looks like in the file.
    analytics.ReportGameFinished(false, 0.0f, "4_Level_05", {});

    const std::vector<std::string> lines = Lines(file);
    // An ASSERT rather than an EXPECT, since the lines are indexed below and a short vector would
    // be read past its end.
    ASSERT_EQ(lines.size(), 3u);
    // The raw text is compared, not parsed JSON, which pins the order of the keys, the spacing and
    // the form of the numbers. The score 3.0f is 3.0 in the file, while the log line further down
    // has score=3.
    EXPECT_EQ(lines[0], R"({"time":"2026-12-23T09:41:24.512Z","kind":"game_started","level":"4_Level_05",)"
                        R"("properties":{"LEVEL_INDEX":4,"LEVEL_NAME":"Level_05","MATCH_PARAM":3}})");
    EXPECT_EQ(lines[1], R"({"time":"2026-12-23T09:41:24.512Z","kind":"game_finished","level":"4_Level_05",)"
                        R"("completed":true,"score":3.0,)"
                        R"("properties":{"LEVEL_INDEX":4,"LEVEL_NAME":"Level_05","MATCH_PARAM":3}})");
    const Json lost = Json::parse(lines[2]);
    EXPECT_EQ(lost["completed"], false);
    EXPECT_EQ(lost["score"].get<double>(), 0.0);
    // Both halves are needed: empty() is also true for a JSON null, so is_object() is what shows
    // that a report without properties still carries {}.
    EXPECT_TRUE(lost["properties"].is_object() && lost["properties"].empty());

    ASSERT_EQ(analytics.Recent().size(), 3u);
    EXPECT_EQ(analytics.Recent()[1].line, lines[1]);
    EXPECT_EQ(analytics.Recent()[1].properties, properties);
    // A start has no outcome, so levelComplete holds no value there, which is different from
    // false, a level that was lost.
    EXPECT_EQ(analytics.Recent()[0].levelComplete, std::nullopt);

    // One entry for each report and nothing more: making the missing folder is not logged.
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"(Analytics: game_started "4_Level_05" )"
                                             R"({"LEVEL_INDEX":4,"LEVEL_NAME":"Level_05","MATCH_PARAM":3})"));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             R"(Analytics: game_finished "4_Level_05" completed=true score=3 )"
                             R"({"LEVEL_INDEX":4,"LEVEL_NAME":"Level_05","MATCH_PARAM":3})"));

    // A later run adds to what earlier runs wrote.
    Analytics nextRun(file);
    // This service keeps its own clock, so the time in its line is not known and only the level is
    // compared.
    nextRun.ReportGameStarted("0_Level_01", {});
    const std::vector<std::string> after = Lines(file);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], lines[0]);
    EXPECT_EQ(Json::parse(after[3])["level"], "0_Level_01");
}

// The last case lies before 1970: 500 ms before the epoch must round down to second 59 of the day
// before and keep .500. Rounding towards zero would give the wrong second.
TEST(Analytics, TimesAreUtcToTheMillisecond) {
    const struct {
        std::chrono::system_clock::time_point time;
        const char* text;
    } cases[] = {
        {std::chrono::system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + 23h + 59min + 59s + 999ms,
         "2024-02-29T23:59:59.999Z"},
        {std::chrono::system_clock::time_point{} - 500ms, "1969-12-31T23:59:59.500Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Analytics::FormatTime(c.time), c.text);
    }
}

// Each case makes writing fail in its own way, and all expect the same: two reports, two log
// lines, both kept in memory, but a single error.
TEST(Analytics, AWriteProblemIsLoggedOnceAndTheReportsAreStillKept) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.Path() / "plain-file", "x");
    std::filesystem::create_directory(folder.Path() / "a-folder");
    struct Case {
        const char* problem;
        std::filesystem::path file;
    };
    std::vector<Case> cases = {
        {"its folder is a file", folder.Path() / "plain-file" / "analytics.jsonl"},
        {"the file is a folder", folder.Path() / "a-folder"},
    };
    // On Linux this device can be opened, but writes to it fail for lack of space, so the problem
    // shows later than in the other two cases. Systems without the device skip the case.
    if (std::filesystem::exists("/dev/full")) {
        cases.push_back({"the disk is full", "/dev/full"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        LogCapture log;
        Analytics analytics(c.file);
        analytics.ReportGameStarted("0_Level_01", properties);
        analytics.ReportGameFinished(false, 0.0f, "0_Level_01", properties);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Info), 2);
        EXPECT_EQ(analytics.Recent().size(), 2u);

        // Pointed at a file that works, it writes again and says nothing more.
        const auto good = folder.Path() / "good.jsonl";
        // The cases share this file name, so what the case before wrote has to go, or the count of
        // lines below would grow with each round. Removing a file that does not exist is no error.
        std::filesystem::remove(good);
        analytics.SetFile(good);
        analytics.ReportGameStarted("1_Level_02", {});
        // One line, not three: the two reports that could not be written are not written again to
        // the new file.
        EXPECT_EQ(Lines(good).size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

TEST(Analytics, TheGameReportsThroughTheSlotAndNothingInstalledIsSaidOnce) {
    LogCapture log;
    // Empties the slot first, so that the result does not depend on a service installed earlier.
    // The two sends that follow share one message.
    Analytics::Use(nullptr);
    Analytics::SendGameStarted("0_Level_01", properties);
    Analytics::SendGameFinished(true, 1.0f, "0_Level_01", properties);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "No analytics service is installed, so level reports are dropped."));

    {
        // Braces matter here: with round brackets the line would declare a function instead of an
        // object.
        Analytics analytics{std::filesystem::path()};
        // The slot refers to this local object, whose destruction at the end of the block must
        // empty the slot again, as checked below.
        Analytics::Use(&analytics);
        Analytics::SendGameStarted("0_Level_01", properties);
        Analytics::SendGameFinished(true, 1.0f, "0_Level_01", properties);
        ASSERT_EQ(analytics.Recent().size(), 2u);
        EXPECT_EQ(analytics.Recent()[1].kind, "game_finished");
        EXPECT_EQ(analytics.Recent()[1].score, 1.0f);
        EXPECT_EQ(analytics.Recent()[1].levelComplete, true);
    }
    EXPECT_EQ(Analytics::Current(), nullptr) << "a destroyed service leaves the slot";
    // Clearing the log means the message found below must be a new one: it is said once for each
    // time the slot becomes empty, not once for the whole run.
    log.Clear();
    Analytics::SendGameStarted("0_Level_01", properties);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "No analytics service is installed, so level reports are dropped."));
}

TEST(Analytics, MemoryKeepsOnlyTheLatestReports) {
    Analytics analytics{std::filesystem::path()};
    LogCapture log;
    // Five more than fit. The reports are numbered from 0, so 0 to 4 drop out, 5_Level becomes the
    // oldest kept and the last number is reports - 1.
    const int reports = static_cast<int>(Analytics::RecentLimit) + 5;
    for (int i = 0; i < reports; ++i) {
        analytics.ReportGameStarted(std::to_string(i) + "_Level", {});
    }
    ASSERT_EQ(analytics.Recent().size(), Analytics::RecentLimit);
    EXPECT_EQ(analytics.Recent().front().levelName, "5_Level");
    EXPECT_EQ(analytics.Recent().back().levelName, std::to_string(reports - 1) + "_Level");
}

TEST(Analytics, ByDefaultReportsGoToThePlayersDataFolder) {
    testing::TempFolder folder;
    const char* old = getenv("XDG_DATA_HOME");
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // returned. An unset variable stays apart from an empty one, so that it can be unset again at
    // the end.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    {
        LogCapture log;
        Analytics analytics;
        EXPECT_EQ(analytics.File(), folder.Path() / "deckline" / "analytics.jsonl");
        // The test does not create the deckline folder itself; the first report has to.
        analytics.ReportGameStarted("0_Level_01", {});
        EXPECT_EQ(Lines(analytics.File()).size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    if (saved) {
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
} // namespace engine
