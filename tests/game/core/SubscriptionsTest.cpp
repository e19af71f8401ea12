/*
 * Checks that a Subscriptions list takes off exactly the handlers it put on, whether by RemoveAll,
 * destruction or being assigned over. Handlers write to one shared vector, and RaiseAndTake
 * returns the lines of a single raise. The lists are locals of the test bodies and the channels
 * belong to the fixture, so TearDown runs when the lists are gone and can check that no handler
 * was left on either channel.
 */
#include "game/core/Subscriptions.h"

#include "game/core/Channel.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> heard;

void FreeHandler(int value) {
    heard.push_back("free " + std::to_string(value));
}

struct Listener {
    std::string name;
    void OnEvent(int value) { heard.push_back(name + " " + std::to_string(value)); }
    void OnSignal() { heard.push_back(name + " signal"); }
};

class SubscriptionsTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    void TearDown() override {
        heard.clear();
        // The lists of the test body have been destroyed by now, so a listener found here means
        // that one of them failed to clean up.
        EXPECT_FALSE(numbers.HasListeners());
        EXPECT_FALSE(signal.HasListeners());
    }

    std::vector<std::string> RaiseAndTake(int value) {
        heard.clear();
        numbers.Raise(value);
        return std::exchange(heard, {});
    }

    // Declared before the lists of each test, so they outlive them.
    Channel<void(int)> numbers;
    Channel<void()> signal;
    Listener a{"a"};
    Listener b{"b"};
};

TEST_F(SubscriptionsTest, RemoveAllTakesOffEveryKindOfHandlerOnEveryChannelAndNothingElse) {
    Subscriptions other;
    // Added before the others and kept in its own list, so it must still be heard after list has
    // removed everything it holds.
    other.Add(numbers, &b, &Listener::OnEvent);

    Subscriptions list;
    int key = 0;
    list.Add(numbers, &a, &Listener::OnEvent);
    list.Add(numbers, &FreeHandler);
    list.Add(numbers, &key, [](int value) { heard.push_back("keyed " + std::to_string(value)); });
    list.Add(signal, &a, &Listener::OnSignal);
    EXPECT_FALSE(list.Empty());
    EXPECT_EQ(RaiseAndTake(1), (std::vector<std::string>{"b 1", "a 1", "free 1", "keyed 1"}));

    list.RemoveAll();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(RaiseAndTake(2), (std::vector<std::string>{"b 2"}));
    EXPECT_FALSE(signal.HasListeners());
    other.RemoveAll();
}

TEST_F(SubscriptionsTest, RemovingTwiceLeavesTheSameHandlerOfAnotherListAlone) {
    // Both lists hold the same handler (same target, same method): the channel counts it twice.
    Subscriptions first;
    Subscriptions second;
    first.Add(numbers, &a, &Listener::OnEvent);
    second.Add(numbers, &a, &Listener::OnEvent);
    EXPECT_EQ(numbers.ListenerCount(), 2U);

    first.RemoveAll();
    // The first call emptied the list. Had it kept its entry, this call would find the equal
    // handler that second registered and take that off instead.
    first.RemoveAll();
    EXPECT_EQ(RaiseAndTake(3), (std::vector<std::string>{"a 3"}));

    second.RemoveAll();
    EXPECT_FALSE(numbers.HasListeners());
}

TEST_F(SubscriptionsTest, DestructionAndMovesHandTheHandlersOnUntilTheLastOwnerGoes) {
    {
        Subscriptions scoped;
        scoped.Add(numbers, &a, &Listener::OnEvent);
    }
    EXPECT_FALSE(numbers.HasListeners());

    Subscriptions source;
    source.Add(numbers, &a, &Listener::OnEvent);
    Subscriptions moved(std::move(source));
    // If the move had left a copy of the entry behind, this would take a off the channel and the
    // raise below would be silent.
    source.RemoveAll(); // NOLINT(bugprone-use-after-move): the moved-from list holds nothing any more
    EXPECT_EQ(RaiseAndTake(4), (std::vector<std::string>{"a 4"}));

    // Assigning over a list removes what that list held before taking the other's handlers.
    Subscriptions target;
    target.Add(numbers, &b, &Listener::OnEvent);
    // The raise after this hears only a: b went with the old contents of target, and a was handed
    // over without being registered twice.
    target = std::move(moved);
    EXPECT_EQ(RaiseAndTake(5), (std::vector<std::string>{"a 5"}));
    target.RemoveAll();
    EXPECT_FALSE(numbers.HasListeners());
}

TEST_F(SubscriptionsTest, AChannelThatWentFirstIsSkipped) {
    Subscriptions list;
    {
        // The channel of another object, destroyed while the list still names it.
        auto owned = std::make_unique<Channel<void(int)>>();
        // The channel that will be gone comes first in the list, so RemoveAll has to step over it
        // and still reach numbers behind it.
        list.Add(*owned, &a, &Listener::OnEvent);
        list.Add(numbers, &b, &Listener::OnEvent);
    }
    list.RemoveAll();
    EXPECT_FALSE(numbers.HasListeners());
}

TEST_F(SubscriptionsTest, RemovingDuringARaiseCountsFromTheNextRaise) {
    Subscriptions self;
    Subscriptions later;
    // Here a is only the key. The lambda uses later after removing itself, and b is still called
    // for 6 because the raise keeps to the handlers it started with.
    self.Add(numbers, &a, [&](int value) {
        heard.push_back("self " + std::to_string(value));
        self.RemoveAll();
        later.RemoveAll();
    });
    later.Add(numbers, &b, &Listener::OnEvent);

    EXPECT_EQ(RaiseAndTake(6), (std::vector<std::string>{"self 6", "b 6"}));
    EXPECT_TRUE(RaiseAndTake(7).empty());
}

} // namespace
