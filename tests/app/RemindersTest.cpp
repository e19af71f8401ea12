// The assembled game leaves its reminders when it goes to the background and cancels them when
// it comes back.
#include "engine/services/Notifications.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using ReminderTest = PlaySceneTest;

// Focus is taken away and given back once, and the service's list of pending notifications is read
// after each step.
TEST_F(ReminderTest, FocusLossLeavesEveryTextOnceOneDelayApartAndFocusGainCancelsThem) {
    engine::NotificationService& service = Game().Notifications();
    ASSERT_EQ(engine::NotificationService::Current(), &service);
    // Counted before focus changes, so the last check holds however often start-up initialised the
    // service.
    const int initialised = service.InitializeCount();
    EXPECT_GE(initialised, 1) << "the service is initialised when the game starts";

    Scene().SetApplicationFocus(false);
    const std::vector<engine::ScheduledNotification> pending = service.Pending();
    // Stops here on a short list, since the loop below would pass on an empty one.
    ASSERT_GE(pending.size(), 3u);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        EXPECT_EQ(pending[i].title, "Deckline");
        // 23.5 hours apart, the first after 23.5 hours.
        EXPECT_EQ(pending[i].delay, std::chrono::milliseconds(84'600'000LL * static_cast<long long>(i + 1)));
        texts.push_back(pending[i].text);
    }
    // adjacent_find compares neighbours only, so equal texts must first be sorted next to each
    // other.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << "a text was left twice";

    Scene().SetApplicationFocus(true);
    EXPECT_TRUE(service.Pending().empty());
    // Losing and regaining focus together add exactly one initialisation.
    EXPECT_EQ(service.InitializeCount(), initialised + 1);
}

} // namespace
