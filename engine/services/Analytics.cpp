/*
 * Turns level starts and finishes into one-line JSON reports, logs them, appends them to a file
 * and keeps the latest in memory. The static Send functions pass a report to the service installed
 * with Use, or drop it when there is none. The Report functions fill in a report and hand it to
 * Record, which stamps, serialises and stores it. A failed write is logged once per kind of
 * failure and does not keep the report out of memory. An empty path turns the file off.
 */
#include "engine/services/Analytics.h"

#include "engine/scene/Log.h"
#include "engine/store/DataFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

Analytics* current = nullptr;
// Whether a report was dropped and said so since the slot was last set.
bool toldNoService = false;

using Json = nlohmann::ordered_json;

// Text from outside (a record's name) may not be valid UTF-8: such bytes are replaced rather
// than stop the report.
std::string Dump(const Json& json) {
    // An indent of -1 puts the whole object on one line, which the file needs because a newline
    // ends a report.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keys keep the order they were given in; a key given twice keeps its first place and takes the
// last value.
Json PropertiesObject(const AnalyticsProperties& properties) {
    Json object = Json::object();
    for (const AnalyticsProperty& property : properties) {
        std::visit([&](const auto& value) { object[property.key] = value; }, property.value);
    }
    return object;
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

} // namespace

Analytics::Analytics() : Analytics(DefaultPath()) {
    if (file_.empty()) {
        Log::Error("Analytics reports are kept in memory only: the player's data folder is unknown.");
    }
}

Analytics::Analytics(std::filesystem::path file)
    : file_(std::move(file)), clock_([] { return std::chrono::system_clock::now(); }) {}

// The slot is emptied only when it holds this instance, so destroying an older service leaves its
// replacement installed.
Analytics::~Analytics() {
    if (current == this) {
        Use(nullptr);
    }
}

std::filesystem::path Analytics::DefaultPath() {
    std::filesystem::path folder = PlayerDataFolder();
    // An unknown folder stays empty: appending the name to it would give a relative path, and
    // reports would land in the working directory.
    return folder.empty() ? folder : folder / "analytics.jsonl";
}

void Analytics::SetFile(std::filesystem::path file) {
    file_ = std::move(file);
    // Forgetting past failures lets the new path have its own messages.
    failuresLogged_.clear();
}

void Analytics::SetClock(Clock clock) {
    clock_ = std::move(clock);
}

void Analytics::ReportGameStarted(std::string_view levelName, const AnalyticsProperties& properties) {
    AnalyticsReport report;
    report.kind = GameStartedKind;
    report.levelName = levelName;
    report.properties = properties;
    Record(std::move(report));
}

void Analytics::ReportGameFinished(bool levelComplete, float score, std::string_view levelName,
                                   const AnalyticsProperties& properties) {
    AnalyticsReport report;
    report.kind = GameFinishedKind;
    report.levelName = levelName;
    report.levelComplete = levelComplete;
    report.score = score;
    report.properties = properties;
    Record(std::move(report));
}

void Analytics::Record(AnalyticsReport report) {
    report.time = FormatTime(clock_());
    const Json properties = PropertiesObject(report.properties);
    Json line;
    line["time"] = report.time;
    line["kind"] = report.kind;
    line["level"] = report.levelName;
    // A start report sets neither value, so its line leaves both keys out rather than claiming
    // false and 0.
    if (report.levelComplete && report.score) {
        line["completed"] = *report.levelComplete;
        line["score"] = *report.score;
        Log::Info("Analytics: {0} \"{1}\" completed={2} score={3} {4}", report.kind, report.levelName,
                  *report.levelComplete, *report.score, Dump(properties));
    } else {
        Log::Info("Analytics: {0} \"{1}\" {2}", report.kind, report.levelName, Dump(properties));
    }
    line["properties"] = properties;
    report.line = Dump(line);

    if (!file_.empty()) {
        Append(report.line);
    }
    recent_.push_back(std::move(report));
    while (recent_.size() > RecentLimit) {
        recent_.pop_front();
    }
}

void Analytics::Append(const std::string& line) {
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder, error)) {
            Fail(
                Failure::Folder,
                Log::Format("Could not create the folder {0} for analytics reports: {1}. Reports are kept in "
                            "memory only until it can be created.",
                            folder.string(), error ? error.message() : "a file of that name is in the way"));
            return;
        }
    }

    // This has to come before the open: a full file is renamed away, and the open then creates an
    // empty one under the old name.
    RotateWhenFull();
    // No link is followed: a link planted at the file's name would send every report into
    // whatever it points at.
    const int out = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out < 0) {
        // Saved at once, since the calls that build the message may change errno.
        const int error = errno;
        Fail(Failure::Open,
             Log::Format("Could not open {0} to add analytics reports: {1}.", file_.string(),
                         error == ELOOP
                             ? "it is a symbolic link, and the game writes nothing through a link in "
                               "the save folder"
                             : ErrorText(error)));
        return;
    }
    std::string text = line + "\n";
    // A file that ends in a partial line (a write cut short) has that line ended first, so that
    // every report starts on a line of its own.
    struct stat info {};
    char last = '\n';
    // If the size or the last byte cannot be read, `last` stays a newline and nothing is put in
    // front.
    if (::fstat(out, &info) == 0 && info.st_size > 0 && ::pread(out, &last, 1, info.st_size - 1) == 1 &&
        last != '\n') {
        text.insert(text.begin(), '\n');
    }
    int error = 0;
    // A write may take only part of the text: if 60 of 100 bytes go out, the next round continues
    // from byte 60. An interrupted write is tried again, and one that takes nothing ends the loop
    // as EIO.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(out, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            error = wrote < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Closing can report an error the writes did not; an earlier write error is kept.
    if (::close(out) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        Fail(Failure::Write, Log::Format("Could not write an analytics report to {0}: {1}.", file_.string(),
                                         ErrorText(error)));
    }
}

// Once the file has reached FileCap it is renamed with ".1" added, replacing an earlier one of
// that name. symlink_status looks at the name itself, so a link is left alone. On failure
// file_size returns the largest value, which passes the size test, hence the check of `error`
// after it.
void Analytics::RotateWhenFull() const {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file_, error);
    if (error || !std::filesystem::is_regular_file(status) ||
        std::filesystem::file_size(file_, error) < FileCap || error) {
        return;
    }
    // A rename moves names, never following a link at either of them.
    std::filesystem::rename(file_, file_.string() + ".1", error);
    if (error) {
        Log::Warning("Could not set {0} aside at its cap of {1} bytes: {2}. Reports are still added to it.",
                     file_.string(), FileCap, error.message());
    }
}

void Analytics::Fail(Failure failure, std::string message) {
    if (failuresLogged_.insert(failure).second) {
        Log::Write(LogLevel::Error, std::move(message));
    }
}

std::string Analytics::FormatTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds down before 1970 too, where truncation would give a negative time of day. A
    // time 1500 ms after the epoch becomes 1970-01-01T00:00:01.500Z.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<milliseconds>(time - day)};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

// The slot does not own the service, so the caller must keep it alive while it is installed. Each
// call also lets the notice about dropped reports be logged once more.
void Analytics::Use(Analytics* analytics) {
    current = analytics;
    toldNoService = false;
}

Analytics* Analytics::Current() {
    return current;
}

namespace {
bool HasService() {
    if (current != nullptr) {
        return true;
    }
    if (!toldNoService) {
        toldNoService = true;
        Log::Info("No analytics service is installed, so level reports are dropped.");
    }
    return false;
}
} // namespace

void Analytics::SendGameStarted(std::string_view levelName, const AnalyticsProperties& properties) {
    if (HasService()) {
        current->ReportGameStarted(levelName, properties);
    }
}

void Analytics::SendGameFinished(bool levelComplete, float score, std::string_view levelName,
                                 const AnalyticsProperties& properties) {
    if (HasService()) {
        current->ReportGameFinished(levelComplete, score, levelName, properties);
    }
}

} // namespace engine
