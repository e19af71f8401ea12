#include "engine/services/Notifications.h"

#include "engine/scene/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/DataFolders.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {

namespace {
NotificationService* current = nullptr;
} // namespace

NotificationService::NotificationService() : NotificationService(DefaultPath()) {}

NotificationService::NotificationService(std::filesystem::path file)
    : file_(std::move(file)), clock_([] { return std::chrono::system_clock::now(); }) {}

NotificationService::~NotificationService() {
    if (current == this) {
        current = nullptr;
    }
}

std::filesystem::path NotificationService::DefaultPath() {
    const std::filesystem::path folder = PlayerDataFolder();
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
    Save();
}

void NotificationService::Schedule(std::string_view title, std::string_view text,
                                   std::chrono::milliseconds delay, std::string_view smallIcon,
                                   std::string_view largeIcon, std::string_view customData) {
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
    std::filesystem::create_directories(file_.parent_path(), error);
    // Written beside and moved over, so a reader never sees half a list.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        if (!out) {
            Log::Error("Reminders cannot be written to {0}; they are kept in memory only.",
                       temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        Log::Error("Reminders cannot be written to {0}: {1}.", file_.string(), error.message());
    }
}

} // namespace engine
