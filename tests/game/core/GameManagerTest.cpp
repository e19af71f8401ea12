// The game-state machine: which state each trigger leads to, the warning for a repeated
// request, and the single-instance rule.
#include "game/core/GameManager.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "tests/support/GameSceneTest.h"

#include <functional>
#include <gmock/gmock.h>
#include <vector>

namespace {

using engine::LogLevel;
using ::testing::ElementsAre;

// Builds a manager in the test scene and records what it announces. Tests choose when to call
// Listen: before the first Step to see the starting state, after it to leave that state out.
class GameManagerTest : public GameSceneTest {
protected:
    GameManager& AddGameManager(GameState startingState) {
        // Created inactive so that StartingGameState is in place before the manager comes to life
        // through SetActive.
        engine::SceneObject& object = Scene().CreateObject("GameManager", nullptr, false);
        GameManager& manager = object.AddComponent<GameManager>();
        manager.StartingGameState = startingState;
        object.SetActive(true);
        return manager;
    }

    // Writes down every announced state with the state the game reports while it is announced.
    void Listen() {
        // The fixture's address serves as the key. The check inside runs while the state is being
        // announced, so it fails if the manager announces first and stores the state afterwards.
        listening.Add(GameManager::GameStateChanged, this, [this](GameState state) {
            announced.push_back(state);
            EXPECT_EQ(GameManager::CurrentState(), state) << "listeners already read the new state";
        });
    }
    void TearDown() override {
        // The lambda captures this fixture while GameStateChanged is static and outlives it, so
        // the handler has to come off here. Doing it first also keeps announcements made during
        // the scene's teardown out of the record.
        listening.RemoveAll();
        GameSceneTest::TearDown();
    }

    std::vector<GameState> announced;
    LevelData level{"Level_01"};
    Subscriptions listening;
};

TEST_F(GameManagerTest, EntersItsStartingStateBeforeTheFirstFrame) {
    Listen();
    AddGameManager(GameState::Home);
    // Activating the object alone leaves the state at None; the starting state is entered during
    // Step.
    EXPECT_EQ(GameManager::CurrentState(), GameState::None);
    Step();
    EXPECT_THAT(announced, ElementsAre(GameState::Home));
}

TEST_F(GameManagerTest, EachTriggerRequestsItsStateFromAnyState) {
    AddGameManager(GameState::Home);
    Step();
    Listen();
    struct Case {
        const char* trigger;
        std::function<void()> raise;
        GameState expected;
    };
    // The order matters, since each case starts from the state the one before left: Home, InGame,
    // EndWin, InGame, EndLose, Home, EndWin. No two neighbours are equal, so no case runs into the
    // repeated-request warning.
    const Case cases[] = {
        {"a level load", [&] { KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level); },
         GameState::InGame},
        {"a win", [&] { LevelControllerEvents::LevelCleared.Raise(&level, nullptr); }, GameState::EndWin},
        {"a load from the win screen",
         [&] { KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level); }, GameState::InGame},
        {"a loss", [&] { LevelControllerEvents::LevelFailed.Raise(&level, nullptr); }, GameState::EndLose},
        {"the go-home button", [] { GoHomeButtonEvents::Clicked.Raise(); }, GameState::Home},
        {"a win straight from home", [&] { LevelControllerEvents::LevelCleared.Raise(&level, nullptr); },
         GameState::EndWin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        c.raise();
        EXPECT_EQ(GameManager::CurrentState(), c.expected);
    }
    // Listening began after the start into Home, so six triggers must give exactly six
    // announcements, one each.
    EXPECT_EQ(announced.size(), std::size(cases));

    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(nullptr);
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin) << "an empty level changes nothing";
}

TEST_F(GameManagerTest, RequestingTheCurrentStateOnlyWarns) {
    AddGameManager(GameState::InGame);
    Step();
    Listen();
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level); // a restart during play
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Cannot set GameState to 'InGame', it is already the current state."));
}

TEST_F(GameManagerTest, AStartingStateLeftAtNoneWarnsAndWaitsForALevel) {
    // None is also the state before any start, so the manager's own first request counts as a
    // repeated one and takes the warning path.
    AddGameManager(GameState::None);
    Step();
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Cannot set GameState to 'None', it is already the current state."));
    EXPECT_EQ(GameManager::CurrentState(), GameState::None);
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
}

TEST_F(GameManagerTest, ASecondInstanceRemovesItselfAndNeverListens) {
    GameManager& first = AddGameManager(GameState::Home);
    // The returned reference is ignored on purpose: this instance is on its way out and its object
    // is gone after the Step below.
    AddGameManager(GameState::EndLose);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "SingletonBehaviour of GameManager already exists, aborting creation of a new instance."));
    EXPECT_EQ(GameManager::Instance(), &first);
    Listen();
    Step();
    EXPECT_EQ(Scene().ObjectCount(), 1u);
    EXPECT_THAT(announced, ElementsAre(GameState::Home)) << "only the first one started";
    GoHomeButtonEvents::Clicked.Raise();
    // A second manager that had subscribed would make this 2. Its starting state EndLose would
    // also have shown up in the announcements above.
    EXPECT_EQ(GoHomeButtonEvents::Clicked.ListenerCount(), 1u);
    EXPECT_EQ(GameManager::Instance(), &first);
}

TEST_F(GameManagerTest, ADisabledManagerHearsNothingAndADestroyedOneFreesItsSlot) {
    GameManager& manager = AddGameManager(GameState::Home);
    Step();
    // If the disabled manager still listened, the load below would move the state from Home to
    // InGame.
    manager.SetEnabled(false);
    KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData.Raise(&level);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);

    Scene().Destroy(manager.Object());
    // The slot is read only after a frame has passed since Destroy. It is static, so a stale
    // pointer would reach beyond this scene.
    Step();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "the slot never points at a destroyed service";
}

} // namespace
