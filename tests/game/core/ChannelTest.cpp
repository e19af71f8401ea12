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

std::vector<std::string> calls;

void FreeHandler(int value) {
    calls.push_back("free " + std::to_string(value));
}

struct Listener {
    std::string name;
    void OnEvent(int value) { calls.push_back(name + " " + std::to_string(value)); }
    void OnOther(int value) { calls.push_back(name + " other " + std::to_string(value)); }
};

struct DerivedListener : Listener {};

class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    void TearDown() override { calls.clear(); }

    using Calls = std::vector<std::string>;

    static Calls RaiseAndTake(Channel<void(int)>& raised, int value) {
        calls.clear();
        raised.Raise(value);
        return std::exchange(calls, {});
    }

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
    kept.Add(channel, &a, &Listener::OnEvent);
    dropped.Add(channel, &FreeHandler);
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
    EXPECT_EQ(channel.ListenerCount(), 1U);
    EXPECT_EQ(RaiseAndTake(channel, 3), (Calls{"a 3"}));
}

TEST_F(ChannelTest, RemovingAHandlerTheChannelNoLongerHasChangesNothing) {
    Subscriptions gone;
    gone.Add(channel, &a, &Listener::OnEvent);
    channel.Clear();
    Subscriptions kept;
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
    first.RemoveAll();
    first.Add(answering, &yes, &Answer::OnAsk);
    EXPECT_TRUE(answering.Raise(0));
}

TEST_F(ChannelTest, RaiseDoesNotAllocate) {
    struct Counter {
        int total = 0;
        void OnEvent(int value) { total += value; }
    };
    Counter counter;
    int keyed = 0;
    Subscriptions list;
    list.Add(channel, &counter, &Counter::OnEvent);
    list.Add(channel, &keyed, [&keyed](int value) { keyed += value; });

    testsupport::AllocationWindow window;
    channel.Raise(2);
    channel.Raise(3);
    window.Close();

    EXPECT_EQ(window.Count(), 0U);
    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(keyed, 5);
}

TEST(ChannelCatalogueTest, NamesEveryChannelOnceAndPointsAtIt) {
    using namespace KV::Grid;
    using KV::LevelManagement::LevelLoaderEvents;
    using KV::Scripts::UI::UIHomeScreenManagerEvents;
    using KV::Scripts::UI::Buttons::InGameRestartButtonEvents;
    using KV::UI::StartPlayingButtonEvents;
    const std::vector<ChannelInfo> expected{
        {"GameManager.GameStateChanged", &GameManagerEvents::GameStateChanged},
        {"LevelLoader.OnLoadLevelData", &LevelLoaderEvents::OnLoadLevelData},
        {"LevelController.LevelSpawned", &LevelControllerEvents::LevelSpawned},
        {"LevelController.LevelCleared", &LevelControllerEvents::LevelCleared},
        {"LevelController.LevelFailed", &LevelControllerEvents::LevelFailed},
        {"LevelController.DestroyLevel", &LevelControllerEvents::DestroyLevel},
        {"LevelController.MatchCompleted", &LevelControllerEvents::MatchCompleted},
        {"LevelController.ManyDestroyed", &LevelControllerEvents::ManyDestroyed},
        {"LevelController.SetFinalScore", &LevelControllerEvents::SetFinalScore},
        {"GridManager.PlaceCard", &GridManagerEvents::PlaceCard},
        {"GridManager.SpawnItem", &GridManagerEvents::SpawnItem},
        {"GridManager.ApplyGravity", &GridManagerEvents::ApplyGravity},
        {"GridManager.DelayedGravity", &GridManagerEvents::DelayedGravity},
        {"GridManager.ExplodeItems", &GridManagerEvents::ExplodeItems},
        {"GridManager.PreventOverlap", &GridManagerEvents::PreventOverlap},
        {"GridCell.EntitySpawned", &GridCellEvents::EntitySpawned},
        {"InventoryManager.AddCard", &InventoryManagerEvents::AddCard},
        {"InventoryManager.RemoveCard", &InventoryManagerEvents::RemoveCard},
        {"InventoryManager.CheckMatch", &InventoryManagerEvents::CheckMatch},
        {"InventoryManager.ExplodeItems", &InventoryManagerEvents::ExplodeItems},
        {"GridScrolling.SetScroll", &GridScrollingEvents::SetScroll},
        {"GridScrolling.SetRewind", &GridScrollingEvents::SetRewind},
        {"GridScrolling.SetFreeze", &GridScrollingEvents::SetFreeze},
        {"LimitWall.CardOutOfBound", &LimitWallEvents::CardOutOfBound},
        {"CameraController.CameraShake", &CameraControllerEvents::CameraShake},
        {"CameraController.CameraPlaced", &CameraControllerEvents::CameraPlaced},
        {"LifeManager.InitLife", &LifeManagerEvents::InitLife},
        {"LifeManager.Death", &LifeManagerEvents::Death},
        {"LifeManager.SetLifeScore", &LifeManagerEvents::SetLifeScore},
        {"GameTimer.TimerOut", &GameTimerEvents::TimerOut},
        {"GameTimer.StartTimer", &GameTimerEvents::StartTimer},
        {"GameTimer.PauseTimer", &GameTimerEvents::PauseTimer},
        {"GameTimer.AddTimer", &GameTimerEvents::AddTimer},
        {"FtueContainer.DrawFtue", &FtueContainerEvents::DrawFtue},
        {"CompletionSlider.ResetGoal", &CompletionSliderEvents::ResetGoal},
        {"CompletionSlider.AddCompletion", &CompletionSliderEvents::AddCompletion},
        {"InGameFeedbackText.ShowSpriteFeedback", &InGameFeedbackTextEvents::ShowSpriteFeedback},
        {"PauseController.PauseChanged", &PauseControllerEvents::PauseChanged},
        {"PauseButton.Clicked", &PauseButtonEvents::Clicked},
        {"ResumeButton.Clicked", &ResumeButtonEvents::Clicked},
        {"GoHomeButton.Clicked", &GoHomeButtonEvents::Clicked},
        {"EndGameRestartButton.Clicked", &EndGameRestartButtonEvents::Clicked},
        {"EndGameContinueButton.Clicked", &EndGameContinueButtonEvents::Clicked},
        {"InGameRestartButton.Clicked", &InGameRestartButtonEvents::Clicked},
        {"StartPlayingButton.OnClicked", &StartPlayingButtonEvents::OnClicked},
        {"LevelSelectorButton.OnClick", &LevelSelectorButtonEvents::OnClick},
        {"HomeLevelSelector.ClickedPlayButton", &HomeLevelSelectorEvents::ClickedPlayButton},
        {"PlayDailyPuzzleButton.Clicked", &PlayDailyPuzzleButtonEvents::Clicked},
        {"UIPageSelector.ButtonClicked", &UIPageSelectorEvents::ButtonClicked},
        {"UIHomeScreenManager.PageSelected", &UIHomeScreenManagerEvents::PageSelected},
    };

    const std::vector<ChannelInfo>& all = AllChannels();
    for (const ChannelInfo& want : expected) {
        int found = 0;
        for (const ChannelInfo& entry : all) {
            if (entry.name == want.name) {
                ++found;
                EXPECT_EQ(entry.channel, want.channel) << want.name;
            }
        }
        EXPECT_EQ(found, 1) << want.name;
    }
    EXPECT_EQ(all.size(), expected.size());

    std::set<const ChannelBase*> distinct;
    for (const ChannelInfo& entry : all) {
        distinct.insert(entry.channel);
        EXPECT_FALSE(entry.channel->HasListeners()) << entry.name << " should start empty";
    }
    EXPECT_EQ(distinct.size(), all.size());
}

TEST(ChannelCatalogueTest, ClearEmptiesAChannelThroughTheRegistry) {
    Listener listener{"l"};
    auto& timer = GameTimerEvents::StartTimer;
    Subscriptions list;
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
    base->Clear();
    EXPECT_FALSE(timer.HasListeners());
}

} // namespace
