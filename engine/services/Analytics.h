// The publisher's analytics service: it hears that a level started or finished, with a level
// name and an ordered list of properties. Each report is appended as one JSON line to a file in
// the player's data folder (analytics.jsonl), logged at information level, and kept in memory
// among the last reports so that tests can read them:
//   {"time":"2026-12-23T09:41:24.512Z","kind":"game_finished","level":"3_Forest",
//    "completed":true,"score":3.0,"properties":{"MODE":"timed","DIFFICULTY":2}}
// (one line in the file). The game reaches the service in use through a process-wide slot, like
// the store: Analytics::Use at start-up, SendGameStarted / SendGameFinished to report. Nothing
// comes back from a report, and a report that cannot be written never stops the game: the
// problem is logged once as an error and the report is still kept in memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A property value: a whole number or a text.
using AnalyticsValue = std::variant<std::int32_t, std::string>;

struct AnalyticsProperty {
    std::string key;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsProperty&, const AnalyticsProperty&) = default;
};

// Properties in the order they were added; that order is kept in the file.
using AnalyticsProperties = std::vector<AnalyticsProperty>;

// One report as the service received it.
struct AnalyticsReport {
    std::string time;                  // ISO-8601, UTC, to the millisecond: "2026-12-23T09:41:24.512Z"
    std::string kind;                  // "game_started" or "game_finished"
    std::string levelName;             // as reported
    std::optional<bool> levelComplete; // finish reports only
    std::optional<float> score;        // finish reports only
    AnalyticsProperties properties;
    std::string line; // the JSON line of the file, without its line end
};

class Analytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::string_view GameStartedKind = "game_started";
    static constexpr std::string_view GameFinishedKind = "game_finished";
    // How many of the latest reports are kept in memory.
    static constexpr std::size_t RecentLimit = 64;
    // The reports file is set aside as "<file>.1" (replacing the one before) once it holds this
    // many bytes, and a new one begins: the newest reports are kept, in at most twice this.
    static constexpr std::uintmax_t FileCap = std::uintmax_t{1} << 20;

    // Writes to analytics.jsonl in the player's data folder; when that folder is unknown, the
    // reports are kept in memory only (with an error in the log).
    Analytics();
    // Writes to `file`, creating its folder when needed; an empty path keeps reports in memory
    // only (what tests use when they do not look at the file).
    explicit Analytics(std::filesystem::path file);
    // Clears the slot when this service is the one in use, so that the slot never dangles.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // PlayerDataFolder() + "/analytics.jsonl"; empty when the folder is unknown.
    static std::filesystem::path DefaultPath();

    void ReportGameStarted(std::string_view levelName, const AnalyticsProperties& properties);
    void ReportGameFinished(bool levelComplete, float score, std::string_view levelName,
                            const AnalyticsProperties& properties);

    // Where reports are appended; empty for memory only. Changing it reports write problems
    // with the new file afresh.
    const std::filesystem::path& File() const { return file_; }
    void SetFile(std::filesystem::path file);

    // The source of the report times; the system clock unless a test fixes it.
    void SetClock(Clock clock);

    // The latest reports, oldest first, at most RecentLimit of them.
    const std::deque<AnalyticsReport>& Recent() const { return recent_; }

    // The process-wide slot of the service in use (nullptr: none).
    static void Use(Analytics* analytics);
    static Analytics* Current();

    // Report to the service in use. Without one the report is dropped, and the first report
    // dropped since the slot was last set says so in the log at information level.
    static void SendGameStarted(std::string_view levelName, const AnalyticsProperties& properties);
    static void SendGameFinished(bool levelComplete, float score, std::string_view levelName,
                                 const AnalyticsProperties& properties);

    // The time as reports write it: ISO-8601 in UTC with milliseconds and a Z.
    static std::string FormatTime(std::chrono::system_clock::time_point time);

private:
    enum class Failure { Folder, Open, Write };

    // Stamps the time, logs the report, appends its line to the file and keeps it in memory.
    void Record(AnalyticsReport report);
    void Append(const std::string& line);
    // Logs the problem unless a problem of the same kind was already logged for this file.
    void Fail(Failure failure, std::string message);
    // Sets the file aside as "<file>.1" once it holds FileCap bytes.
    void RotateWhenFull() const;

    std::filesystem::path file_;
    Clock clock_;
    std::deque<AnalyticsReport> recent_;
    std::set<Failure> failuresLogged_;
};

} // namespace engine
