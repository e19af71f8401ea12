/*
 * Pins the generator to fixed sequences, because level layouts dealt from a seed change if even
 * one draw differs. Besides values, the tests check how far each kind of draw advances: two
 * generators with the same seed run side by side, and their next raw draws agree only if both have
 * taken the same number of steps. The remaining tests cover the bounds of the results, the
 * handling of bad arguments and generators made without a seed.
 */
#include "game/core/SubtractiveRandom.h"

#include "engine/scene/Log.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Advances the generator by count steps. Some tests ignore the result and use it only to skip
// draws.
std::vector<std::int32_t> Raws(SubtractiveRandom& random, int count) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.NextRaw());
    }
    return values;
}

TEST(SubtractiveRandomTest, KnownSeedsGiveTheirSequences) {
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> raws;
    };
    for (const Case& c :
         {Case{0, {1559595546, 1755192844, 1649316166}}, Case{1, {534011718, 237820880, 1002897798}}}) {
        SubtractiveRandom random(c.seed);
        EXPECT_EQ(Raws(random, 3), c.raws) << "seed " << c.seed;
    }

    SubtractiveRandom unit(0);
    // A unit draw is the raw draw divided by 2147483647: 1559595546 / 2147483647 = 0.72624327, the
    // first raw value of seed 0 from the table above.
    EXPECT_EQ(unit.NextUnit(), 0.7262432699679598);
    EXPECT_EQ(unit.NextUnit(), 0.8173253595909687);

    SubtractiveRandom rolls(12345);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 5; ++i) {
        // The upper bound is exclusive, so this rolls 1 to 100.
        values.push_back(rolls.NextInRange(1, 101));
    }
    EXPECT_EQ(values, (std::vector<std::int32_t>{7, 8, 78, 52, 80}));
}

TEST(SubtractiveRandomTest, NegativeSeedsFollowTheirAbsoluteValue) {
    struct Case {
        std::int32_t negative;
        std::int32_t positive;
    };
    // The smallest value has no positive counterpart in 32 bits, since 2147483648 does not fit. It
    // shares the sequence of 2147483647, and so does its neighbour kMin + 1, whose absolute value
    // is exactly that.
    for (const Case& c : {Case{-5, 5}, Case{-1, 1}, Case{kMin, kMax}, Case{kMin + 1, kMax}}) {
        SubtractiveRandom a(c.negative);
        SubtractiveRandom b(c.positive);
        EXPECT_EQ(Raws(a, 200), Raws(b, 200)) << "seed " << c.negative;
    }
}

// A draw must take exactly its share of the sequence: one step for ranges up to 2147483647
// (min == max included), two for wider ones. The next raw draw shows how far it went.
TEST(SubtractiveRandomTest, DrawsAdvanceByTheirNumberOfSteps) {
    struct Case {
        std::int32_t min;
        std::int32_t max;
        int steps;
    };
    // The pairs sit on both sides of the limit: kMin to -1 spans 2147483647 and takes one step,
    // while -1 to kMax spans 2147483648 and takes two.
    for (const Case& c : {Case{5, 5, 1}, Case{1, 101, 1}, Case{0, kMax, 1}, Case{kMin, -1, 1},
                          Case{-1, kMax, 2}, Case{kMin, kMax, 2}}) {
        SubtractiveRandom random(7);
        SubtractiveRandom twin(7);
        const std::int32_t value = random.NextInRange(c.min, c.max);
        Raws(twin, c.steps);
        EXPECT_EQ(random.NextRaw(), twin.NextRaw()) << c.min << ".." << c.max;
        if (c.min == c.max) {
            // An empty range can only give min, yet it still uses up a step, so later draws do not
            // depend on whether a range happened to be empty.
            EXPECT_EQ(value, c.min);
        }
    }
}

// Worked by hand from the raw draws of seed 0 (1559595546, 1755192844, 1649316166,
// 1198642031) with range = 4294967295:
// - fresh: p = 1559595546, q = 1755192844 is even so p = -1559595546;
//   w = 587888100 / 4294967293; w * range = 587888100.27 -> 587888100 - 2147483648.
// - after two raw draws: p = 1649316166, q = 1198642031 is odd so p stays;
//   w = 3796799812 / 4294967293; w * range = 3796799813.77 -> 3796799813 - 2147483648.
TEST(SubtractiveRandomTest, WideRangeUsesTheTwoStepSample) {
    struct Case {
        int skipped;
        std::int32_t expected;
    };
    // The two cases cover both signs: the even second draw negates the first sample and the odd
    // one leaves it. The last subtraction gives 587888100 - 2147483648 = -1559595548 and
    // 3796799813 - 2147483648 = 1649316165.
    for (const Case& c : {Case{0, -1559595548}, Case{2, 1649316165}}) {
        SubtractiveRandom random(0);
        Raws(random, c.skipped);
        EXPECT_EQ(random.NextInRange(kMin, kMax), c.expected) << "after " << c.skipped << " draws";
    }
}

TEST(SubtractiveRandomTest, DrawsStayInsideTheirRange) {
    struct Case {
        std::int32_t min;
        std::int32_t max;
    };
    SubtractiveRandom random(424242);
    // Includes a range with a single possible result, ranges below and across zero, and narrow
    // ones at both ends of the 32-bit span, where adding the offset to min could overflow.
    for (const Case& c : {Case{0, 1}, Case{-10, -5}, Case{-3, 3}, Case{0, kMax}, Case{-1, kMax},
                          Case{kMin, kMax}, Case{kMin, kMin + 2}, Case{kMax - 2, kMax}}) {
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t value = random.NextInRange(c.min, c.max);
            // ASSERT ends the test at the first value out of range instead of reporting up to 2000
            // of them.
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
        }
    }
    for (const std::int32_t max : {1, 2, 13, kMax}) {
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t value = random.NextBelow(max);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, max);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const double unit = random.NextUnit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        const std::int32_t raw = random.NextRaw();
        ASSERT_GE(raw, 0);
        // The raw maximum is exclusive too: a raw draw of 2147483647 would turn into a unit draw
        // of exactly 1.0.
        ASSERT_LT(raw, kMax);
    }
}

TEST(SubtractiveRandomTest, ArgumentErrorsLogAndDrawNothing) {
    struct Case {
        std::int32_t min; // ignored for NextBelow
        std::int32_t max;
        bool below;
        std::int32_t expected;
        const char* message;
    };
    // The last case is the widest reversed range: max - min is -4294967295, which would wrap to 1
    // in 32 bits and pass for a valid width.
    const Case cases[] = {
        {0, -1, true, 0, "SubtractiveRandom.NextBelow: max -1 is negative; returning 0."},
        {10, 5, false, 10, "SubtractiveRandom.NextInRange: min 10 is greater than max 5; returning min."},
        {kMax, kMin, false, kMax,
         "SubtractiveRandom.NextInRange: min 2147483647 is greater than max -2147483648; returning min."},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so exactly one entry means that this call logged once.
        engine::LogCapture log;
        SubtractiveRandom random(3);
        SubtractiveRandom twin(3);
        const std::int32_t value = c.below ? random.NextBelow(c.max) : random.NextInRange(c.min, c.max);
        EXPECT_EQ(value, c.expected);
        ASSERT_EQ(log.Entries().size(), 1U);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message)) << log.Entries()[0].text;
        // The twin made no ranged draw, so equal raw values show that a rejected call leaves the
        // sequence where it was.
        EXPECT_EQ(random.NextRaw(), twin.NextRaw());
    }
}

TEST(SubtractiveRandomTest, UnseededGeneratorsDiffer) {
    SubtractiveRandom first;
    SubtractiveRandom second;
    // Four draws are compared instead of one, which makes a chance match between different
    // sequences far less likely.
    EXPECT_NE(Raws(first, 4), Raws(second, 4));
}

} // namespace
