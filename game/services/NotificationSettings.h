// The reminders the game leaves when the player puts it away: one title, a handful of friendly
// texts, and the hours between one reminder and the next. Authored in data/notifications.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class RecordReader;
}

class NotificationSettings {
public:
    explicit NotificationSettings(std::string name) : name_(std::move(name)) {}

    // data/notifications/<name>.json, strictly; nullptr with every problem in `errors` (and
    // the log) when the record cannot be used.
    static std::unique_ptr<NotificationSettings> LoadFile(const std::filesystem::path& file,
                                                          std::vector<std::string>* errors = nullptr);

    const std::string& Name() const { return name_; }
    const std::string& NotificationTitle() const { return notificationTitle; }
    std::span<const std::string> NotificationTexts() const { return notificationTexts; }
    // Hours from one reminder to the next; the first comes after this delay too.
    float DelayBetweenNotificationsInHours() const { return delayBetweenNotificationsInHours; }

    void Read(engine::RecordReader& reader);

    std::string notificationTitle = "Project name";
    std::vector<std::string> notificationTexts;
    float delayBetweenNotificationsInHours = 23.5f;

private:
    std::string name_;
};
