// Leaves a batch of reminders each time the game goes to the background: every text of the
// settings once, in a newly shuffled order, one delay apart. Coming back to the foreground
// initialises the notification service again, which cancels what is still pending.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

class NotificationSettings;

class NotificationsManager : public engine::Behaviour {
public:
    const NotificationSettings* notificationSettings = nullptr;

    void OnApplicationFocus(bool hasFocus) override;

    // The working copy of the texts, in the order the last focus loss left them.
    const std::vector<std::string>& Texts() const { return _notificationsTexts; }

protected:
    void Awake() override;

private:
    static void InitializeService();
    void ScheduleReminders();

    std::vector<std::string> _notificationsTexts;
};
