// The local-notification service: reminders that the device shows later, each a title and a
// text after a delay. Scheduled reminders are kept in a JSON file in the player's data folder
// (notifications.json, rewritten whole on every change) and logged; initialising the service
// cancels whatever is still pending, as a phone does when the game comes back to the
// foreground. The game reaches the service in use through a process-wide slot.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScheduledNotification {
    std::string title;
    std::string text;
    std::chrono::milliseconds delay{0}; // from the moment it was scheduled
    std::string due;                    // when it is shown, ISO-8601 UTC
    std::string smallIcon;              // empty: none
    std::string largeIcon;              // empty: none
    std::string customData;
};

class NotificationService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Keeps reminders in notifications.json in the player's data folder.
    NotificationService();
    // Keeps them in `file`; an empty path keeps them in memory only.
    explicit NotificationService(std::filesystem::path file);
    // Clears the slot when this service is the one in use.
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    static std::filesystem::path DefaultPath();

    // Cancels every pending reminder.
    void Initialize();
    void Schedule(std::string_view title, std::string_view text, std::chrono::milliseconds delay,
                  std::string_view smallIcon = {}, std::string_view largeIcon = {},
                  std::string_view customData = {});

    const std::vector<ScheduledNotification>& Pending() const { return pending_; }
    int InitializeCount() const { return initializeCount_; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    static void Use(NotificationService* service);
    static NotificationService* Current();

private:
    void Save() const;
    void Fail(std::string message) const;

    std::filesystem::path file_;
    mutable bool failureTold_ = false; // since the last save that worked
    std::vector<ScheduledNotification> pending_;
    Clock clock_;
    int initializeCount_ = 0;
};

} // namespace engine
