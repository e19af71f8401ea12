// Timed iteration: when the callbacks come, frame by frame, and what ends a walk.
#include "game/utilities/Iterator.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using KV::Utilities::Iterator;
using KV::Utilities::IteratorSettings;
using ::testing::ElementsAre;

// Budgets and delays below are in seconds, so this turns them into frame counts: 0.5 s is 30
// frames.
constexpr float frame = 1.0f / 60.0f;

// Adds nothing to Behaviour; it gives the tests something to start and stop routines on.
class Owner : public engine::Behaviour {};

// A sequence whose walk holds a lease; the lease's count tells whether the walk is let go of.
struct LeasedSequence {
    std::vector<int> values;
    // The count matters, not the number it points to. This member itself holds one reference.
    std::shared_ptr<int> leases = std::make_shared<int>(0);

    // A small input iterator. Copies share the lease, so the count returns to its base value when
    // the last copy is destroyed.
    struct Walk {
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        const std::vector<int>* values = nullptr;
        std::size_t index = 0;
        std::shared_ptr<int> lease;
        int operator*() const { return (*values)[index]; }
        Walk& operator++() {
            ++index;
            return *this;
        }
        void operator++(int) { ++index; }
        // Compares positions alone, which is enough for two walks of the same sequence.
        bool operator==(const Walk& other) const { return index == other.index; }
    };
    Walk begin() const { return Walk{&values, 0, leases}; }
    // The end marker holds a lease too, so a running walk can count more than once; tests compare
    // with zero.
    Walk end() const { return Walk{&values, values.size(), leases}; }
    // Takes off the reference held by the sequence itself.
    long WalksAlive() const { return leases.use_count() - 1; }
};

class IteratorTest : public ::testing::Test {
protected:
    // This step also brings the frame count to 1, which is why routines started before any further
    // step report "@1".
    IteratorTest() {
        scene.Step(frame); // the clock has a frame length from here on
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(frame);
        }
    }
    // Frame stamp for a call, such as "@3".
    std::string At() const { return "@" + std::to_string(scene.Clock().frameCount); }

    engine::Scene scene;
    // Built from scene, so it has to be declared after it.
    Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> calls;
    engine::LogCapture log;
};

TEST_F(IteratorTest, ABudgetOfTwoFramesWaitsTwoFramesAfterEachStep) {
    owner.StartRoutine(Iterator::Iterate(
        3, IteratorSettings(2.0f * frame), [&](int i) { calls.push_back(std::to_string(i) + At()); },
        [&] { calls.push_back("end" + At()); }));
    // Calls fall on frames 1, 3 and 5, and the end callback waits out the last budget until 7.
    // Eight steps reach frame 9, so a surplus call would show.
    Steps(8);
    EXPECT_THAT(calls, ElementsAre("0@1", "1@3", "2@5", "end@7"));
}

TEST_F(IteratorTest, ABudgetBelowOneFrameMakesSeveralCallsInAFrame) {
    // Half a frame per call lets two calls fit in one frame: 0 and 1 in frame 1, 2 and 3 in frame
    // 2.
    owner.StartRoutine(Iterator::Iterate(4, IteratorSettings(0.5f * frame),
                                         [&](int i) { calls.push_back(std::to_string(i) + At()); }));
    Steps(3);
    EXPECT_THAT(calls, ElementsAre("0@1", "1@1", "2@2", "3@2"));
}

TEST_F(IteratorTest, DelaysBeforeAndAfterAndNegativeDelaysAsNone) {
    // The settings are budget, delay before and delay after. Half a second is 30 frames, from 1 to
    // 31, and a quarter is 15 more, to 46.
    owner.StartRoutine(Iterator::Iterate(
        1, IteratorSettings(0.0f, 0.5f, 0.25f), [&](int i) { calls.push_back(std::to_string(i) + At()); },
        [&] { calls.push_back("end" + At()); }));
    // No elements and negative delays: the end callback still comes, in the starting frame.
    owner.StartRoutine(Iterator::Iterate(
        0, IteratorSettings(0.0f, -1.0f, -1.0f), [&](int) { calls.push_back("never"); },
        [&] { calls.push_back("empty end" + At()); }));
    Steps(50);
    EXPECT_THAT(calls, ElementsAre("empty end@1", "0@31", "end@46"));
}

TEST_F(IteratorTest, MissingCallbackOrSequenceEndsAtOnceWithoutTheEndCallback) {
    const std::string noCallback = "onIteration parameter is null. No point of iterating without a callback.";
    owner.StartRoutine(
        Iterator::Iterate(3, IteratorSettings(0.0f), nullptr, [&] { calls.push_back("end"); }));
    owner.StartRoutine(Iterator::IterateOn(
        std::shared_ptr<std::vector<int>>(), IteratorSettings(0.0f), [&](const int&) {},
        [&] { calls.push_back("end"); }));
    // A std::function without a target counts as missing, just like nullptr above.
    owner.StartRoutine(Iterator::IterateOn(std::make_shared<std::vector<int>>(3, 1), IteratorSettings(0.0f),
                                           std::function<void(const int&, int)>(),
                                           [&] { calls.push_back("end"); }));
    Steps(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, noCallback));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot iterate over null IEnumerable"));
}

TEST_F(IteratorTest, SequenceFormsWalkInOrderWithARunningIndex) {
    auto words = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"ace", "two", "three"});
    owner.StartRoutine(Iterator::IterateOn(words, IteratorSettings(frame),
                                           [&](const std::string& word) { calls.push_back(word + At()); }));
    // With no budget the whole walk runs inside StartRoutine, so its calls land between "ace@1"
    // and "two@2" of the first routine.
    owner.StartRoutine(Iterator::IterateOn(
        words, IteratorSettings(0.0f),
        [&](const std::string& word, int index) { calls.push_back(word + std::to_string(index)); },
        [&] { calls.push_back("indexed end"); }));
    Steps(4);
    EXPECT_THAT(calls, ElementsAre("ace@1", "ace0", "two1", "three2", "indexed end", "two@2", "three@3"));
}

TEST_F(IteratorTest, TheWalkIsLetGoOfBeforeTheEndDelayWhenStoppedAndWhenACallbackThrows) {
    auto sequence = std::make_shared<LeasedSequence>();
    sequence->values = {1, 2, 3};

    owner.StartRoutine(Iterator::IterateOn(
        sequence, IteratorSettings(0.0f, 0.0f, 1.0f), [](const int&) {}, [&] { calls.push_back("end"); }));
    // No step has run since the start: StartRoutine carries the routine to its first wait, here
    // the one-second end delay.
    EXPECT_EQ(sequence->WalksAlive(), 0) << "the walk ended; the end delay is running";
    EXPECT_TRUE(calls.empty());

    // The one-second budget parks this routine after its first element, with the walk still open
    // for StopRoutine to release.
    const engine::RoutineHandle slow =
        owner.StartRoutine(Iterator::IterateOn(sequence, IteratorSettings(1.0f), [](const int&) {}));
    EXPECT_GT(sequence->WalksAlive(), 0);
    owner.StopRoutine(slow);
    EXPECT_EQ(sequence->WalksAlive(), 0);

    // The exception does not leave StartRoutine; it ends the routine, releases the walk and is
    // logged with the object's name.
    owner.StartRoutine(Iterator::IterateOn(sequence, IteratorSettings(0.0f), [](const int& value) {
        if (value == 2) {
            throw std::runtime_error("bad element");
        }
    }));
    EXPECT_EQ(sequence->WalksAlive(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine of owner ended by an exception: bad element"));
}

// Uses no fixture, because IteratorTest's constructor already steps the scene. Ten steps leave
// room for three calls, and the frames they fall on are not checked.
TEST(IteratorBeforeTheFirstFrameTest, WaitsForTheClockInsteadOfStalling) {
    engine::Scene scene;
    Owner& owner = scene.CreateObject("owner").AddComponent<Owner>();
    std::vector<int> seen;
    owner.StartRoutine(Iterator::Iterate(3, IteratorSettings(frame), [&](int i) { seen.push_back(i); }));
    for (int i = 0; i < 10; ++i) {
        scene.Step(frame);
    }
    EXPECT_THAT(seen, ElementsAre(0, 1, 2));
}

} // namespace
