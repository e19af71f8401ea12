// Reminders left when the game goes to the background, and the service that keeps them.
#include "engine/scene/SceneObject.h"
#include "engine/services/Notifications.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/services/NotificationSettings.h"
#include "game/services/NotificationsManager.h"
#include "game/services/ZarvikCaller.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using ::testing::UnorderedElementsAreArray;
using namespace std::chrono_literals;

// Takes the focus away from a headless scene and gives it back, then reads the reminders the
// service holds. The settings are filled first, the manager is added next, and the focus changes
// last, because the manager works from a copy of the texts made at its creation. Losing the focus
// schedules one reminder per text, and regaining it cancels them. The service also writes its
// reminders to a JSON file, here in a temporary folder.
class RemindersTest : public GameSceneTest {
protected:
    // The members are built before this body runs, so the service already exists when it is
    // registered.
    RemindersTest() { engine::NotificationService::Use(&service); }
    // The service is a member of the fixture and dies with it, so the global registration has to
    // be undone before that, or it would point at a destroyed object.
    void TearDown() override {
        engine::NotificationService::Use(nullptr);
        GameSceneTest::TearDown();
    }

    // Fill the settings before calling this: texts changed afterwards do not reach the manager.
    NotificationsManager& AddManager() {
        engine::SceneObject& object = Scene().CreateObject("Notifications", nullptr, false);
        auto& manager = object.AddComponent<NotificationsManager>();
        manager.notificationSettings = &settings;
        object.SetActive(true);
        return manager;
    }

    // Keeps the order of the service, so a caller can compare the order as well as the content.
    std::vector<std::string> PendingTexts() const {
        std::vector<std::string> texts;
        for (const auto& reminder : service.Pending()) {
            texts.push_back(reminder.text);
        }
        return texts;
    }

    // Declared before the service, whose file lies in it, and so also destroyed after it.
    engine::testing::TempFolder folder;
    engine::NotificationService service{folder.Path() / "notifications.json"};
    NotificationSettings settings{"default"};
};

TEST_F(RemindersTest, AFocusLossSchedulesEveryTextOneDelayApart) {
    settings.notificationTitle = "Deckline";
    settings.notificationTexts = {"one", "two", "three"};
    AddManager();
    EXPECT_EQ(service.InitializeCount(), 1) << "the service is initialised when the manager is made";

    Scene().SetApplicationFocus(false);
    ASSERT_EQ(service.Pending().size(), 3u);
    // The test leaves the delay at its default: 23.5 * 3,600,000 ms = 84,600,000 ms. The nth
    // reminder waits n times that, the third 253,800,000 ms.
    EXPECT_EQ(service.Pending()[0].delay, 84'600'000ms) << "23.5 hours";
    EXPECT_EQ(service.Pending()[1].delay, 169'200'000ms);
    EXPECT_EQ(service.Pending()[2].delay, 253'800'000ms);
    // The texts are shuffled before they are scheduled, so only the set of them is certain.
    EXPECT_THAT(PendingTexts(), UnorderedElementsAreArray(settings.notificationTexts));
    for (const auto& reminder : service.Pending()) {
        EXPECT_EQ(reminder.title, "Deckline");
        EXPECT_TRUE(reminder.smallIcon.empty() && reminder.largeIcon.empty() && reminder.customData.empty());
    }

    std::ifstream file(folder.Path() / "notifications.json");
    const auto saved = nlohmann::json::parse(file);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2]["delayMs"], 253'800'000);
    EXPECT_EQ(saved[0]["text"], service.Pending()[0].text);
}

TEST_F(RemindersTest, ComingBackCancelsAndTheNextLossSchedulesAFullBatchAgain) {
    settings.notificationTexts = {"a", "b", "c", "d", "e", "f"};
    NotificationsManager& manager = AddManager();
    Scene().SetApplicationFocus(false);
    // Copied now, because the next focus loss shuffles the manager's texts again.
    const std::vector<std::string> firstOrder = manager.Texts();
    Scene().SetApplicationFocus(true);
    EXPECT_TRUE(service.Pending().empty());
    // Once at the creation of the manager and once more on coming back.
    EXPECT_EQ(service.InitializeCount(), 2);

    settings.notificationTexts = {"changed later"};
    Scene().SetApplicationFocus(false);
    EXPECT_EQ(service.Pending().size(), 6u) << "the texts come from the copy made at creation";
    EXPECT_THAT(PendingTexts(), UnorderedElementsAreArray(firstOrder));
    EXPECT_EQ(PendingTexts(), manager.Texts()) << "scheduled in the order of the latest shuffle";
}

TEST_F(RemindersTest, OneTextOneReminderAndNoTextsNone) {
    settings.notificationTexts = {"only"};
    settings.delayBetweenNotificationsInHours = 2.0f;
    AddManager();
    Scene().SetApplicationFocus(false);
    ASSERT_EQ(service.Pending().size(), 1u);
    // 2 hours * 3,600,000 ms.
    EXPECT_EQ(service.Pending()[0].delay, 7'200'000ms);

    NotificationSettings empty{"empty"};
    // Cancels the reminder of the first manager, so that the last check does not find it still
    // pending.
    Scene().SetApplicationFocus(true);
    engine::SceneObject& other = Scene().CreateObject("Quiet", nullptr, false);
    other.AddComponent<NotificationsManager>().notificationSettings = &empty;
    other.SetActive(true);
    // The first manager has to go, or it would schedule its one text again at the next focus loss.
    Scene().Destroy(*Scene().Find("Notifications"));
    Step();
    Scene().SetApplicationFocus(false);
    EXPECT_TRUE(service.Pending().empty());
}

TEST_F(RemindersTest, TheAnalyticsHookChangesNothing) {
    Scene().CreateObject("Zarvik").AddComponent<ZarvikCaller>();
    std::vector<GameState> seen;
    Subscriptions listening;
    listening.Add(GameManager::GameStateChanged, this, [&](GameState state) { seen.push_back(state); });
    GameManager::SetGameState(GameState::Home);
    EXPECT_EQ(seen, std::vector<GameState>{GameState::Home});
    // The hook and this test's own listener: the hook really is subscribed and still leaves the
    // state change as it was.
    EXPECT_EQ(GameManager::GameStateChanged.ListenerCount(), 2u);
    listening.RemoveAll();
    // The game state is static and outlives the scene, so it is put back for the tests that
    // follow.
    GameManager::SetGameState(GameState::None);
}

TEST(NotificationSettingsTest, TheShippedRecordLoadsAndBadOnesAreRefused) {
    std::vector<std::string> errors;
    auto shipped = NotificationSettings::LoadFile(
        std::filesystem::path(DECKLINE_DATA_DIR) / "notifications/default.json", &errors);
    ASSERT_NE(shipped, nullptr) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(shipped->NotificationTitle(), "Deckline");
    EXPECT_GE(shipped->NotificationTexts().size(), 3u);

    engine::LogCapture log;
    engine::testing::TempFolder folder;
    const auto bad = folder.Path() / "bad.json";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when it is loaded. It holds two mistakes, a text in place of a list and a delay of 0, and
    // both are to be reported: reading does not stop at the first.
    std::ofstream(bad) << R"({"notificationTexts": "not a list", "delayBetweenNotificationsInHours": 0})";
    errors.clear();
    EXPECT_EQ(NotificationSettings::LoadFile(bad, &errors), nullptr);
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
