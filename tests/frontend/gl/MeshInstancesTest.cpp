// Copies of a mesh are drawn together only where that cannot change the picture: every copy is
// drawn once, each batch holds one kind, and of any two copies that overlap on the screen the
// one given first is drawn first.
#include "frontend/gl/MeshInstances.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using frontend::Batch;
using frontend::BatchKey;
using frontend::GroupIntoBatches;
using frontend::ScreenArea;

// Only the addresses of these three count: Kind stores one in a key, so keys made from the same
// variable are of one kind and keys made from different ones are not. The values are not read
// here, which is why they can all be 0.
int kindA = 0;
int kindB = 0;
int kindC = 0;

// Takes its argument by reference because the key keeps the address: pass a variable that outlives
// the key, since a literal would leave a dangling pointer. The other four fields stay fixed, so
// keys made here differ in the pointer alone.
BatchKey Kind(const int& kind) {
    return {&kind, nullptr, 0, false, false};
}

// An area a tenth of the screen wide, its left edge at x.
ScreenArea At(float x) {
    // Every area made here spans the same height, so x alone decides what overlaps: At(0.5f)
    // reaches from 0.5 to 0.6 and meets At(0.55f), but not At(0.0f).
    return {{x, 0.0f}, {x + 0.1f, 0.1f}};
}

// The order lists the copies' indices as they are drawn, and each batch is a run of places in that
// order, not of indices into the keys.
struct Grouped {
    std::vector<std::size_t> order;
    std::vector<Batch> batches;
};

Grouped Group(const std::vector<BatchKey>& keys, const std::vector<ScreenArea>& areas) {
    Grouped grouped;
    GroupIntoBatches(keys, areas, grouped.order, grouped.batches);
    return grouped;
}

// The expected order and counts together fix the grouping: {0, 2, 1} with {2, 1} means copies 0
// and 2 are drawn together, then copy 1 alone.
struct BatchCase {
    std::string what;
    std::vector<BatchKey> keys;
    std::vector<ScreenArea> areas;
    std::vector<std::size_t> order;
    std::vector<std::size_t> counts; // of each batch, in turn
};

TEST(MeshInstances, CopiesJoinTheLastBatchOfTheirKindUnlessThatDrawsThemBeforeWhatTheyOverlap) {
    // With B at 0.5 to 0.6, a later A at -0.5 can move ahead of it and join the first batch, but
    // one at 0.55 would then be painted under B and has to open a third batch. In the case with
    // three kinds the last A is clear of C and meets only B, so looking at the newest batch alone
    // would give a wrong order.
    const std::vector<BatchCase> cases = {
        {"nothing", {}, {}, {}, {}},
        {"neighbours of a kind",
         {Kind(kindA), Kind(kindA), Kind(kindA)},
         {At(0.0f), At(0.0f), At(0.5f)},
         {0, 1, 2},
         {3}},
        {"a copy passes another kind it does not overlap",
         {Kind(kindA), Kind(kindB), Kind(kindA)},
         {At(0.0f), At(0.5f), At(-0.5f)},
         {0, 2, 1},
         {2, 1}},
        {"but not one it overlaps",
         {Kind(kindA), Kind(kindB), Kind(kindA)},
         {At(0.0f), At(0.5f), At(0.55f)},
         {0, 1, 2},
         {1, 1, 1}},
        {"nor past an overlapping one further back",
         {Kind(kindA), Kind(kindB), Kind(kindC), Kind(kindA)},
         {At(0.0f), At(-0.5f), At(0.5f), At(-0.45f)},
         {0, 1, 2, 3},
         {1, 1, 1, 1}},
        {"kinds that differ only in layer stay apart",
         {Kind(kindA), BatchKey{&kindA, nullptr, 1, false, false}},
         {At(0.0f), At(0.5f)},
         {0, 1},
         {1, 1}},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Grouped grouped = Group(c.keys, c.areas);
        EXPECT_EQ(grouped.order, c.order);
        std::vector<std::size_t> counts;
        for (const Batch& batch : grouped.batches) {
            counts.push_back(batch.count);
        }
        EXPECT_EQ(counts, c.counts);
    }
}

TEST(MeshInstances, AnyFrameKeepsTheOrderOfEveryOverlappingPairAndDrawsEachCopyOnce) {
    // The array must live as long as the keys, which point into it; its four elements serve as
    // four kinds.
    const int kinds[4] = {};
    // A fixed seed makes a failing frame come up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-1.0f, 0.9f);
    for (int frame = 0; frame < 200; ++frame) {
        // Runs through 1 to 60 copies and starts over: frame 59 has 60, frame 60 has 1.
        const auto copies = static_cast<std::size_t>(1 + frame % 60);
        std::vector<BatchKey> keys;
        std::vector<ScreenArea> areas;
        for (std::size_t at = 0; at < copies; ++at) {
            keys.push_back(Kind(kinds[random() % 4]));
            const glm::vec2 low(place(random), place(random));
            // Sides are 0.05, 0.15 or 0.25 long, so crowded frames hold many overlapping pairs and
            // sparse ones few. An area may reach past the screen's edge at 1.
            areas.push_back({low, low + glm::vec2(0.05f + 0.1f * static_cast<float>(random() % 3))});
        }
        const Grouped grouped = Group(keys, areas);
        // Sorts a duplicate, as the drawing order itself is needed below. Sorted, it must read 0,
        // 1, 2 and so on, which a lost or doubled copy would break.
        std::vector<std::size_t> sorted = grouped.order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::size_t> all(copies);
        for (std::size_t at = 0; at < copies; ++at) {
            all[at] = at;
        }
        ASSERT_EQ(sorted, all) << "every copy drawn once";

        std::size_t covered = 0;
        // Each batch has to begin where the one before it ended, and the counts must add up to the
        // number of copies, so no place in the order is skipped or drawn twice.
        for (const Batch& batch : grouped.batches) {
            ASSERT_EQ(batch.first, covered) << "batches follow one another";
            for (std::size_t at = batch.first; at < batch.first + batch.count; ++at) {
                ASSERT_EQ(keys[grouped.order[at]], keys[grouped.order[batch.first]]) << "one kind a batch";
            }
            covered += batch.count;
        }
        ASSERT_EQ(covered, copies);

        // Turns the order round, from place to copy into copy to place: the order {0, 3, 1, 2}
        // gives {0, 2, 3, 1}, so copy 3 is drawn second.
        std::vector<std::size_t> drawnAt(copies);
        for (std::size_t at = 0; at < copies; ++at) {
            drawnAt[grouped.order[at]] = at;
        }
        for (std::size_t a = 0; a < copies; ++a) {
            // Starting b after a visits each pair once, with a the copy given first.
            for (std::size_t b = a + 1; b < copies; ++b) {
                if (areas[a].Overlaps(areas[b])) {
                    ASSERT_LT(drawnAt[a], drawnAt[b]) << "copies " << a << " and " << b << " overlap";
                }
            }
        }
    }
}

TEST(MeshInstances, AScreenAreaHoldsEveryPointOfTheBoxAndIsTheWholeScreenWhenTheBoxReachesBehindTheEye) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, 100.0f);
    const glm::vec3 centre(0.2f, -0.1f, 0.05f);
    const glm::vec3 half(0.45f, 0.02f, 0.6f);
    // The box's corners lie less than 1 from its own origin, so even at depth 2 it stays beyond
    // the near plane at 0.3. Each clip.w below is then positive and the division by it is sound.
    for (const float depth : {2.0f, 5.0f, 20.0f}) {
        const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, -1.0f, -depth)),
                                            0.4f, glm::vec3(0.3f, 1.0f, 0.2f));
        const glm::mat4 transform = projection * place;
        const ScreenArea area = frontend::ScreenAreaOf(centre, half, transform, 0.0f);
        // The last argument widens the area on each side, here by 0.01 in screen units after the
        // division.
        const ScreenArea wider = frontend::ScreenAreaOf(centre, half, transform, 0.01f);
        EXPECT_NEAR(wider.low.x, area.low.x - 0.01f, 1e-6f);
        EXPECT_NEAR(wider.high.y, area.high.y + 0.01f, 1e-6f);
        glm::vec2 least(10.0f);
        glm::vec2 most(-10.0f);
        // Steps of 0.25 are exact in binary, so each loop reaches 1.0 itself and the eight corners
        // are among the 729 points. A step such as 0.1 could miss the end through rounding.
        for (float x = -1.0f; x <= 1.0f; x += 0.25f) {
            for (float y = -1.0f; y <= 1.0f; y += 0.25f) {
                for (float z = -1.0f; z <= 1.0f; z += 0.25f) {
                    const glm::vec4 clip = transform * glm::vec4(centre + glm::vec3(x, y, z) * half, 1.0f);
                    const glm::vec2 at = glm::vec2(clip) / clip.w;
                    least = glm::min(least, at);
                    most = glm::max(most, at);
                    ASSERT_GE(at.x, area.low.x - 1e-5f);
                    ASSERT_LE(at.x, area.high.x + 1e-5f);
                    ASSERT_GE(at.y, area.low.y - 1e-5f);
                    ASSERT_LE(at.y, area.high.y + 1e-5f);
                }
            }
        }
        // The corners are among the points: the area is no larger than they make it.
        EXPECT_NEAR(area.low.x, least.x, 1e-5f) << "at depth " << depth;
        EXPECT_NEAR(area.low.y, least.y, 1e-5f);
        EXPECT_NEAR(area.high.x, most.x, 1e-5f);
        EXPECT_NEAR(area.high.y, most.y, 1e-5f);
    }
    // Along z the box now runs from about -0.65 to 0.55 with the eye at 0. Corners behind the eye
    // have a negative w and would land mirrored on the wrong side, so no area can be taken from
    // them and the whole screen, -1 to 1, is expected.
    const glm::mat4 beside = projection * glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -0.1f));
    const ScreenArea whole = frontend::ScreenAreaOf(centre, half, beside, 0.0f);
    EXPECT_EQ(whole.low, glm::vec2(-1.0f));
    EXPECT_EQ(whole.high, glm::vec2(1.0f));
}

} // namespace
