/*
 * Exercises the list helpers of Collections: reading and removing the last element, index checks
 * and shuffling. Tests that expect an error, or its absence, hold a LogCapture while the calls
 * run. The shuffle tests run a second generator from the same seed next to the one passed in, so
 * they can tell how many numbers were drawn as well as what order came out.
 */
#include "game/utilities/Collections.h"

#include "engine/scene/Log.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <numeric>
#include <span>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using KV::Utilities::Collections;

} // namespace

namespace lives {
// Sits in a named namespace and is used through a pointer, so the logged type name has both a
// qualifier and a star to lose: lives::Heart* must appear as Heart.
struct Heart {};
} // namespace lives

namespace {

TEST(CollectionsLastElement, GivesTheLastElementOfAnyIndexedList) {
    const std::vector<int> values{4, 5, 6};
    const std::array<int, 2> pair{8, 9};
    LogCapture log;
    EXPECT_EQ(Collections::LastElement(values), 6);
    // The span covers 4 and 5, so the answer is 5 although the vector behind it goes on to 6.
    EXPECT_EQ(Collections::LastElement(std::span<const int>(values).first(2)), 5);
    EXPECT_EQ(Collections::LastElement(pair), 9);
    EXPECT_TRUE(log.Entries().empty());
}

// The default is the element type's zero value: nullptr for a pointer, 0 for an int.
TEST(CollectionsLastElement, EmptyListLogsTheShortTypeNameAndGivesTheDefault) {
    LogCapture log;
    EXPECT_EQ(Collections::LastElement(std::vector<lives::Heart*>{}), nullptr);
    EXPECT_EQ(Collections::LastElement(std::vector<int>{}), 0);
    ASSERT_EQ(log.Entries().size(), 2U);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].text, "Returning default value of type Heart because list is empty.");
    EXPECT_EQ(log.Entries()[1].text, "Returning default value of type int because list is empty.");
}

TEST(CollectionsIndexes, LastIndexAndRangeCheck) {
    const std::vector<int> three{1, 2, 3};
    const std::vector<int> none;
    EXPECT_EQ(Collections::LastIndex(three), 2);
    // The last index is the size minus one, so an empty list gives -1, which is no valid index.
    EXPECT_EQ(Collections::LastIndex(none), -1);

    struct Case {
        int index;
        bool inRange;
    };
    for (const Case c : std::vector<Case>{{-1, false}, {0, true}, {2, true}, {3, false}}) {
        EXPECT_EQ(Collections::IsInRange(three, c.index), c.inRange) << c.index;
    }
    // Index 0 is valid for a list of three but not for an empty one.
    EXPECT_FALSE(Collections::IsInRange(none, 0));
}

TEST(CollectionsRemoval, RemoveLastDropsOnlyTheLastAndLeavesAnEmptyListAlone) {
    std::vector<int> values{1, 2, 3};
    Collections::RemoveLast(values);
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    std::vector<int> none;
    Collections::RemoveLast(none);
    EXPECT_TRUE(none.empty());
}

TEST(CollectionsRemoval, RemoveAndGetLastHandsOverTheElementThenReportsEmpty) {
    lives::Heart heart;
    std::vector<lives::Heart*> hearts{&heart};
    lives::Heart* taken = nullptr;
    EXPECT_TRUE(Collections::RemoveAndGetLast(hearts, taken));
    EXPECT_EQ(taken, &heart);
    EXPECT_TRUE(hearts.empty());

    // The second call clears what the first one handed over.
    EXPECT_FALSE(Collections::RemoveAndGetLast(hearts, taken));
    EXPECT_EQ(taken, nullptr);

    std::vector<std::string> words{"a", "b"};
    // Starts with a value that must be overwritten, so an untouched output cannot pass.
    std::string word = "stale";
    EXPECT_TRUE(Collections::RemoveAndGetLast(words, word));
    EXPECT_EQ(word, "b");
    EXPECT_EQ(words, (std::vector<std::string>{"a"}));
}

TEST(CollectionsShuffle, TwoElementsMakeExactlyOneDrawThatDecidesTheSwap) {
    // A first NextBelow(2) of 1 leaves the pair (seed 0), a first draw of 0 swaps it (seed 1).
    struct Case {
        std::int32_t seed;
        bool swapped;
    };
    for (const Case c : std::vector<Case>{{0, false}, {1, true}}) {
        SubtractiveRandom random(c.seed);
        // Same seed, so it yields the same numbers as the generator handed to Shuffle.
        SubtractiveRandom twin(c.seed);
        std::vector<int> pair{10, 20};
        Collections::Shuffle(pair, random);
        const std::vector<int> expected = c.swapped ? std::vector<int>{20, 10} : std::vector<int>{10, 20};
        EXPECT_EQ(pair, expected) << c.seed;
        // This replays the draw Shuffle made and brings the twin level with random; the comparison
        // below depends on it coming first.
        EXPECT_EQ(twin.NextBelow(2), c.swapped ? 0 : 1) << c.seed;
        EXPECT_EQ(random.NextUnit(), twin.NextUnit()) << "one draw only, seed " << c.seed;
    }
}

TEST(CollectionsShuffle, UnseededShuffleKeepsEveryElement) {
    std::vector<int> values(20);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    Collections::Shuffle(shuffled);
    // Sorting a copy keeps the shuffled order for the last check.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, values);
    EXPECT_NE(shuffled, values); // 1 in 20! that a real shuffle keeps the order
}

TEST(CollectionsShuffle, ShortListsStayAsTheyAreAndMakeNoDraw) {
    for (std::size_t size : {0U, 1U}) {
        SubtractiveRandom random(3);
        SubtractiveRandom twin(3);
        std::vector<int> values(size, 7);
        Collections::Shuffle(values, random);
        EXPECT_EQ(values, std::vector<int>(size, 7));
        // Equal next numbers show that the list of 0 or 1 elements did not advance the generator.
        EXPECT_EQ(random.NextUnit(), twin.NextUnit()) << size;
    }
}

} // namespace
