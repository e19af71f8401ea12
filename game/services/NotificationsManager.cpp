/*
 * Queues one reminder per text when the focus is lost and initialises the service at creation and
 * on each return of focus. The texts are copied once in Awake, and each loss of focus shuffles
 * that copy again from the order it was left in.
 */
#include "game/services/NotificationsManager.h"

#include "engine/scene/Log.h"
#include "engine/services/Notifications.h"
#include "game/services/NotificationSettings.h"
#include "game/utilities/Collections.h"

#include <chrono>
#include <cmath>

void NotificationsManager::Awake() {
    if (notificationSettings != nullptr) {
        const auto texts = notificationSettings->NotificationTexts();
        _notificationsTexts.assign(texts.begin(), texts.end());
    }
    InitializeService();
}

void NotificationsManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        InitializeService();
    } else {
        ScheduleReminders();
    }
}

void NotificationsManager::InitializeService() {
    if (engine::NotificationService* service = engine::NotificationService::Current()) {
        service->Initialize();
    }
}

void NotificationsManager::ScheduleReminders() {
    engine::NotificationService* service = engine::NotificationService::Current();
    if (service == nullptr || notificationSettings == nullptr) {
        return;
    }
    // Shuffles the manager's own copy, so the settings keep their authored order.
    KV::Utilities::Collections::Shuffle(_notificationsTexts);
    const float hours = notificationSettings->DelayBetweenNotificationsInHours();
    for (std::size_t i = 0; i < _notificationsTexts.size(); ++i) {
        // The hours are multiplied in single precision, then taken to the millisecond.
        const float delayHours = hours * static_cast<float>(i + 1);
        // With 23.5 hours the first text waits 84,600,000 ms and the second, at 47 hours,
        // 169,200,000 ms.
        const auto delay =
            std::chrono::milliseconds(std::llround(static_cast<double>(delayHours) * 3'600'000.0));
        service->Schedule(notificationSettings->NotificationTitle(), _notificationsTexts[i], delay);
    }
}
