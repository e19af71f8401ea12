/*
 * Puts free functions, member functions and keyed lambdas on a channel through Subscriptions
 * lists, raises a number and compares the lines the handlers wrote, in order. Handlers append to
 * one shared vector, and RaiseAndTake empties it, raises once and returns what was written, so an
 * expectation sees a single raise. Handlers come off again through RemoveAll, a list's destruction
 * or Clear on the channel. The catalogue tests at the end work on the game's global channels
 * instead of a local one, so a handler left behind there would be visible to other tests in the
 * same process.
 */
#include "game/core/Channel.h"

#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "tests/support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// At namespace scope because FreeHandler and the lambdas without captures have no object of their
// own to write to. The fixture empties it around each test.
std::vector<std::string> calls;

void FreeHandler(int value) {
    calls.push_back("free " + std::to_string(value));
}

struct Listener {
    std::string name;
    void OnEvent(int value) { calls.push_back(name + " " + std::to_string(value)); }
    void OnOther(int value) { calls.push_back(name + " other " + std::to_string(value)); }
};

// Adds nothing on purpose: &DerivedListener::OnOther has the type of a pointer to a member of
// Listener, so Add is given a target type and a method class that differ.
struct DerivedListener : Listener {};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override { calls.clear(); }

    using Calls = std::vector<std::string>;

    // Clearing first drops lines left by an earlier raise, and the exchange leaves calls empty for
    // the next one. The channel is a parameter, so a test states which channel it raises.
    static Calls RaiseAndTake(Channel<void(int)>& raised, int value) {
        calls.clear();
        raised.Raise(value);
        return std::exchange(calls, {});
    }

    // The channel and both listeners are fixture members, so they outlive the Subscriptions lists
    // local to a test body, whose destructors still take handlers off the channel.
    Channel<void(int)> channel;
    Listener a{"a"};
    Listener b{"b"};
};

TEST_F(ChannelTest, CallsEveryKindOfHandlerInOrderWithThePayload) {
    int key = 0;
    DerivedListener derived;
    derived.name = "derived";
    Subscriptions kept;
    Subscriptions dropped;
    // The two handlers of kept stand around the three of dropped, so the second raise also shows
    // that removing from the middle leaves the others in their order.
    kept.Add(channel, &a, &Listener::OnEvent);
    dropped.Add(channel, &FreeHandler);
    // Only the address of key matters: it identifies the registration, and the lambda never reads
    // it.
    dropped.Add(channel, &key, [](int value) { calls.push_back("keyed " + std::to_string(value)); });
    dropped.Add(channel, &derived, &DerivedListener::OnOther); // a method of the base class
    kept.Add(channel, &b, &Listener::OnEvent);

    EXPECT_EQ(RaiseAndTake(channel, 7), (Calls{"a 7", "free 7", "keyed 7", "derived other 7", "b 7"}));

    dropped.RemoveAll();
    EXPECT_EQ(RaiseAndTake(channel, 8), (Calls{"a 8", "b 8"}));
}

TEST_F(ChannelTest, RepeatedRegistrationsCountAndUnsubscribeRemovesTheMostRecent) {
    Subscriptions first;
    Subscriptions second;
    first.Add(channel, &a, &Listener::OnEvent);
    first.Add(channel, &b, &Listener::OnEvent);
    // The channel now holds a, b, a. Taking off the newest a leaves a, b; taking off the oldest
    // would leave b, a, which the second expectation would catch.
    second.Add(channel, &a, &Listener::OnEvent);
    EXPECT_EQ(RaiseAndTake(channel, 1), (Calls{"a 1", "b 1", "a 1"}));

    // The later registration of a goes, the first stays in front of b.
    second.RemoveAll();
    EXPECT_EQ(RaiseAndTake(channel, 2), (Calls{"a 2", "b 2"}));
}

TEST_F(ChannelTest, OnlyTheSameTargetAndMethodOrKeyIsTheSameHandler) {
    // Look-alikes subscribed first: removing them must not take the later handler of a, which
    // a removal always looks for from the most recent registration back.
    Subscriptions lookAlikes;
    lookAlikes.Add(channel, &b, &Listener::OnEvent); // same method, other target
    lookAlikes.Add(channel, &a, &Listener::OnOther); // same target, other method
    lookAlikes.Add(channel, &FreeHandler);
    lookAlikes.Add(channel, &a, [](int) {}); // a key is not the member handler of that target
    Subscriptions kept;
    kept.Add(channel, &a, &Listener::OnEvent);

    lookAlikes.RemoveAll();
    // The lambda keyed by a writes nothing, so a raise could not show that it stayed behind; the
    // count can.
    EXPECT_EQ(channel.ListenerCount(), 1U);
    EXPECT_EQ(RaiseAndTake(channel, 3), (Calls{"a 3"}));
}

TEST_F(ChannelTest, RemovingAHandlerTheChannelNoLongerHasChangesNothing) {
    Subscriptions gone;
    gone.Add(channel, &a, &Listener::OnEvent);
    // Clear empties the channel without going through gone, which still holds its entry for a and
    // OnEvent.
    channel.Clear();
    Subscriptions kept;
    // One of these shares the target of the stale entry and the other shares its method. A removal
    // that matched on only one of the two would take a handler of kept.
    kept.Add(channel, &a, &Listener::OnOther);
    kept.Add(channel, &b, &Listener::OnEvent);

    gone.RemoveAll();
    EXPECT_EQ(RaiseAndTake(channel, 4), (Calls{"a other 4", "b 4"}));
}

TEST_F(ChannelTest, WithoutListenersARaiseDoesNothing) {
    EXPECT_FALSE(channel.HasListeners());
    Subscriptions list;
    list.Add(channel, &a, &Listener::OnEvent);
    list.Add(channel, &FreeHandler);
    EXPECT_TRUE(channel.HasListeners());
    list.RemoveAll();
    EXPECT_FALSE(channel.HasListeners());
    EXPECT_EQ(channel.ListenerCount(), 0U);
    EXPECT_TRUE(RaiseAndTake(channel, 5).empty());

    // With nobody to answer, Raise still has to return something, and for bool that is false.
    Channel<bool(int)> answering;
    EXPECT_FALSE(answering.Raise(5));
}

TEST_F(ChannelTest, ChangesDuringARaiseCountFromTheNextRaise) {
    int selfKey = 0;
    int lateKey = 0;
    Subscriptions self;
    Subscriptions other;
    Subscriptions late;
    // The first handler removes itself and b, and adds a late handler; this raise still calls
    // the list as it was when it began.
    self.Add(channel, &selfKey, [&](int value) {
        calls.push_back("self " + std::to_string(value));
        self.RemoveAll();
        other.RemoveAll();
        late.Add(channel, &lateKey, [](int later) { calls.push_back("late " + std::to_string(later)); });
    });
    other.Add(channel, &b, &Listener::OnEvent);

    EXPECT_EQ(RaiseAndTake(channel, 1), (Calls{"self 1", "b 1"}));
    // By now self and b are off and late is on. The late handler is heard here for the first time,
    // although it was added during raise 1.
    EXPECT_EQ(RaiseAndTake(channel, 2), (Calls{"late 2"}));
}

TEST_F(ChannelTest, AnsweringChannelReturnsTheLastAnswer) {
    struct Answer {
        bool value;
        bool OnAsk(int) const { return value; }
    };
    Answer yes{true};
    Answer no{false};

    Channel<bool(int)> answering;
    Subscriptions first;
    Subscriptions second;
    first.Add(answering, &yes, &Answer::OnAsk);
    EXPECT_TRUE(answering.Raise(0));
    second.Add(answering, &no, &Answer::OnAsk);
    EXPECT_FALSE(answering.Raise(0));
    // Removing and adding again moves yes behind no, so the order becomes no, yes and the answer
    // turns true. Together with the false above, this rules out combining the answers by "and" or
    // "or": the position decides.
    first.RemoveAll();
    first.Add(answering, &yes, &Answer::OnAsk);
    EXPECT_TRUE(answering.Raise(0));
}

TEST_F(ChannelTest, RaiseDoesNotAllocate) {
    // The handlers here add up numbers instead of writing to calls, because building strings and
    // growing a vector could allocate and spoil the count.
    struct Counter {
        int total = 0;
        void OnEvent(int value) { total += value; }
    };
    Counter counter;
    int keyed = 0;
    Subscriptions list;
    list.Add(channel, &counter, &Counter::OnEvent);
    list.Add(channel, &keyed, [&keyed](int value) { keyed += value; });

    // Opened after the Add calls and closed before the expectations, so the window spans the two
    // raises and nothing else that might allocate. The totals of 2 + 3 = 5 prove that both
    // handlers really ran.
    testsupport::AllocationWindow window;
    channel.Raise(2);
    channel.Raise(3);
    window.Close();

    EXPECT_EQ(window.Count(), 0U);
    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(keyed, 5);
}

TEST(ChannelCatalogueTest, NamesEveryChannelOnceAndEachStartsEmpty) {
    // The names other parts of the game and its tools know the channels by, in catalogue order.
    const std::vector<std::string_view> names{
        "GameManager.GameStateChanged",
        "LevelLoader.OnLoadLevelData",
        "LevelController.LevelSpawned",
        "LevelController.LevelCleared",
        "LevelController.LevelFailed",
        "LevelController.DestroyLevel",
        "LevelController.MatchCompleted",
        "LevelController.ManyDestroyed",
        "LevelController.SetFinalScore",
        "GridManager.PlaceCard",
        "GridManager.SpawnItem",
        "GridManager.ApplyGravity",
        "GridManager.DelayedGravity",
        "GridManager.ExplodeItems",
        "GridManager.PreventOverlap",
        "GridCell.EntitySpawned",
        "InventoryManager.AddCard",
        "InventoryManager.RemoveCard",
        "InventoryManager.CheckMatch",
        "InventoryManager.ExplodeItems",
        "GridScrolling.SetScroll",
        "GridScrolling.SetRewind",
        "GridScrolling.SetFreeze",
        "LimitWall.CardOutOfBound",
        "CameraController.CameraShake",
        "CameraController.CameraPlaced",
        "LifeManager.InitLife",
        "LifeManager.Death",
        "LifeManager.SetLifeScore",
        "GameTimer.TimerOut",
        "GameTimer.StartTimer",
        "GameTimer.PauseTimer",
        "GameTimer.AddTimer",
        "FtueContainer.DrawFtue",
        "CompletionSlider.ResetGoal",
        "CompletionSlider.AddCompletion",
        "InGameFeedbackText.ShowSpriteFeedback",
        "PauseController.PauseChanged",
        "PauseButton.Clicked",
        "ResumeButton.Clicked",
        "GoHomeButton.Clicked",
        "EndGameRestartButton.Clicked",
        "EndGameContinueButton.Clicked",
        "InGameRestartButton.Clicked",
        "StartPlayingButton.OnClicked",
        "LevelSelectorButton.OnClick",
        "HomeLevelSelector.ClickedPlayButton",
        "PlayDailyPuzzleButton.Clicked",
        "UIPageSelector.ButtonClicked",
        "UIHomeScreenManager.PageSelected",
    };

    std::vector<std::string_view> catalogued;
    // Holds channel addresses: insert reports false in second when two catalogue names lead to the
    // same channel object.
    std::set<const ChannelBase*> distinct;
    for (const ChannelInfo& entry : AllChannels()) {
        catalogued.push_back(entry.name);
        // ASSERT rather than EXPECT, because the lines below call through this pointer.
        ASSERT_NE(entry.channel, nullptr) << entry.name;
        EXPECT_TRUE(distinct.insert(entry.channel).second) << entry.name << " shares its channel";
        EXPECT_FALSE(entry.channel->HasListeners()) << entry.name << " should start empty";
    }
    // Comparing whole vectors checks the order and the number of entries as well as the names, so
    // adding, renaming or moving a catalogue entry means changing the list above too.
    EXPECT_EQ(catalogued, names);
}

TEST(ChannelCatalogueTest, ClearEmptiesAChannelThroughTheRegistry) {
    Listener listener{"l"};
    auto& timer = GameTimerEvents::StartTimer;
    Subscriptions list;
    // Two registrations under the same target count separately, hence the count of 2 below.
    list.Add(timer, &listener, [](float) {});
    list.Add(timer, &listener, [](float) {});

    ChannelBase* base = nullptr;
    for (const ChannelInfo& entry : AllChannels()) {
        if (entry.name == "GameTimer.StartTimer") {
            base = entry.channel;
        }
    }
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->ListenerCount(), 2U);
    // Clear works through ChannelBase, without knowing that the payload is a float. The list still
    // has its two entries afterwards, and its destructor then meets a channel that no longer holds
    // them.
    base->Clear();
    EXPECT_FALSE(timer.HasListeners());
}

} // namespace
