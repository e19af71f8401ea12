/*
 * Keeps the pending reminders in memory and mirrors the whole list to a JSON file. Initialize
 * empties the list and Schedule adds to it; both end in Save, which replaces the file in one move.
 * A failed save costs no reminder, as the list in memory stands and Fail logs the problem. The
 * service in use is reached through a process-wide slot, a bare pointer that owns nothing.
 */
#include "engine/services/Notifications.h"

#include "engine/scene/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/DataFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {
NotificationService* current = nullptr;
} // namespace

NotificationService::NotificationService() : NotificationService(DefaultPath()) {}

NotificationService::NotificationService(std::filesystem::path file)
    : file_(std::move(file)), clock_([] { return std::chrono::system_clock::now(); }) {}

NotificationService::~NotificationService() {
    // Only the service in the slot empties it; destroying another one leaves the one in use in
    // place.
    if (current == this) {
        current = nullptr;
    }
}

std::filesystem::path NotificationService::DefaultPath() {
    const std::filesystem::path folder = PlayerDataFolder();
    // Joining the name to an empty folder would give a relative path and put the file in the
    // working directory. The empty path makes Save return at once instead.
    return folder.empty() ? std::filesystem::path() : folder / "notifications.json";
}

void NotificationService::Use(NotificationService* service) {
    current = service;
}

NotificationService* NotificationService::Current() {
    return current;
}

void NotificationService::Initialize() {
    ++initializeCount_;
    if (!pending_.empty()) {
        Log::Info("Reminders: {0} pending reminder(s) cancelled.", pending_.size());
    }
    pending_.clear();
    // Saved even when nothing was pending, so that reminders an earlier run left in the file go
    // too.
    Save();
}

void NotificationService::Schedule(std::string_view title, std::string_view text,
                                   std::chrono::milliseconds delay, std::string_view smallIcon,
                                   std::string_view largeIcon, std::string_view customData) {
    // A delay of 90000 ms at 09:41:24.512 is due at 09:42:54.512. A negative delay is not refused
    // and gives a time in the past.
    const auto due = clock_() + delay;
    pending_.push_back(ScheduledNotification{
        std::string(title), std::string(text), delay,
        Analytics::FormatTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(due)),
        std::string(smallIcon), std::string(largeIcon), std::string(customData)});
    Log::Info("Reminder scheduled for {0} ({1} ms from now): \"{2}\" {3}", pending_.back().due, delay.count(),
              title, text);
    Save();
}

void NotificationService::Save() const {
    if (file_.empty()) {
        return;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& reminder : pending_) {
        list.push_back({{"title", reminder.title},
                        {"text", reminder.text},
                        {"due", reminder.due},
                        {"delayMs", reminder.delay.count()},
                        {"smallIcon", reminder.smallIcon},
                        {"largeIcon", reminder.largeIcon},
                        {"customData", reminder.customData}});
    }
    std::error_code error;
    // Its error is not looked at: if the folder is still missing, the open below fails and that is
    // reported.
    std::filesystem::create_directories(file_.parent_path(), error);
    // Written beside and moved over, so a reader never sees half a list. Whatever lies at the
    // temporary name goes first (a link is removed, never followed), and the file is made anew
    // there; the move replaces the name itself, even a link, and not what it points at.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    std::filesystem::remove(temporary, error);
    // Bytes that are not valid UTF-8 are written as the replacement character; by default dump
    // would throw on them.
    const std::string text =
        list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool written = out >= 0;
    // One write may take only part of the text, so the loop goes on from done. An interrupted call
    // is tried again, and a write of 0 bytes counts as a failure, which keeps the loop from
    // running forever.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = ::write(out, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        written = wrote > 0;
        done += written ? static_cast<std::size_t>(wrote) : 0;
    }
    // Read before the close and the remove below, as either may overwrite errno.
    const int problem = errno;
    if (out >= 0 && ::close(out) != 0) {
        written = false;
    }
    if (!written) {
        std::filesystem::remove(temporary, error);
        Fail(Log::Format("Reminders cannot be written to {0} ({1}); they are kept in memory only.",
                         temporary.string(), std::generic_category().message(problem)));
        return;
    }
    // Until this succeeds the list saved before stays in place under its own name.
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        Fail(Log::Format("Reminders cannot be written to {0}: {1}.", file_.string(), error.message()));
        return;
    }
    // Reached only after a complete save, so the next failure is logged again.
    failureTold_ = false;
}

void NotificationService::Fail(std::string message) const {
    // One failure is said once, however many saves meet it, until a save works again.
    if (!failureTold_) {
        Log::Write(LogLevel::Error, std::move(message));
        failureTold_ = true;
    }
}

} // namespace engine
