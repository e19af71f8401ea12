// Routines wait game time and frames, nest, and die with their owners without running again.
#include "engine/scene/Routine.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitSeconds;
using ::testing::ElementsAre;

constexpr float frame = 1.0f / 60.0f;

class Owner : public engine::Behaviour {};

// Counts its destruction, so a test can see a coroutine frame being released.
struct Sentinel {
    // Points at a counter in the test, which can still be read after the coroutine frame holding
    // this object is gone.
    int* released;
    ~Sentinel() { ++*released; }
};

class RoutineTest : public ::testing::Test {
protected:
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(frame);
        }
    }
    std::uint64_t Frame() const { return scene.Clock().frameCount; }

    engine::Scene scene;
    // Both references are filled from the scene, so the scene has to stay declared above them and
    // the object above its owner.
    engine::SceneObject& object = scene.CreateObject("owner");
    Owner& owner = object.AddComponent<Owner>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesAfterTheGameTime) {
    std::uint64_t resumedAt = 0;
    // The lambda is kept in a variable because its captures live in the closure, not in the
    // coroutine frame. Code resumed after a wait reads them through the closure, so a temporary
    // one would be gone by then.
    auto routine = [&]() -> Routine {
        log.push_back("begin");
        co_await WaitSeconds{0.5f};
        resumedAt = Frame();
    };
    owner.StartRoutine(routine());
    EXPECT_THAT(log, ElementsAre("begin"));
    Steps(29);
    EXPECT_EQ(resumedAt, 0u);
    // The frame counter already includes the step being run, so a routine resumed in the thirtieth
    // step reads 30.
    Steps(1);
    EXPECT_EQ(resumedAt, 30u) << "half a second is 30 frames of 1/60 s";
}

TEST_F(RoutineTest, NextFrameAndZeroSecondsEachWaitOneFrame) {
    std::vector<std::uint64_t> frames;
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        frames.push_back(Frame());
        // A wait that is already over still gives up the current frame: the zero and negative
        // waits resume in frames 2 and 3, just as NextFrame did in frame 1.
        co_await WaitSeconds{0.0f};
        frames.push_back(Frame());
        co_await WaitSeconds{-1.0f};
        frames.push_back(Frame());
    };
    owner.StartRoutine(routine());
    Steps(5);
    EXPECT_THAT(frames, ElementsAre(1u, 2u, 3u));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    auto inner = [&](float seconds) -> Routine {
        log.push_back("inner start");
        co_await WaitSeconds{seconds};
        log.push_back("inner end " + std::to_string(Frame()));
    };
    auto outer = [&]() -> Routine {
        // 0.1 s is 6 frames of 1/60 s. The inner routine ends in frame 6 and the outer goes on in
        // that same frame; the negative wait then costs one more, ending in frame 7.
        co_await inner(0.1f);
        log.push_back("outer after " + std::to_string(Frame()));
        co_await inner(-1.0f);
        log.push_back("outer done");
    };
    owner.StartRoutine(outer());
    Steps(8);
    EXPECT_THAT(log, ElementsAre("inner start", "inner end 6", "outer after 6", "inner start", "inner end 7",
                                 "outer done"));
}

TEST_F(RoutineTest, AnImmediatelyFinishingChildLetsTheParentGoOnAtOnce) {
    auto inner = [&]() -> Routine {
        log.push_back("inner");
        // Makes this lambda a coroutine although it never waits.
        co_return;
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        log.push_back("outer");
        co_await NextFrame{};
    };
    owner.StartRoutine(outer());
    // No step has run yet: both lines were written inside StartRoutine.
    EXPECT_THAT(log, ElementsAre("inner", "outer"));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndReleaseTheirFrames) {
    struct Case {
        const char* name;
        // A plain function pointer, so the cases' lambdas can capture nothing; each gets
        // everything it might need as arguments.
        void (*stop)(engine::Scene&, engine::SceneObject&, Owner&, engine::RoutineHandle);
    };
    const Case cases[] = {
        {"deactivating the owner's object",
         [](engine::Scene&, engine::SceneObject& o, Owner&, engine::RoutineHandle) { o.SetActive(false); }},
        {"deactivating a parent",
         [](engine::Scene& s, engine::SceneObject& o, Owner&, engine::RoutineHandle) {
             // The parent starts out active, so moving under it stops nothing; the routine ends
             // only when the parent is switched off.
             engine::SceneObject& parent = s.CreateObject("parent");
             o.GetTransform().SetParent(&parent.GetTransform());
             parent.SetActive(false);
         }},
        {"destroying the owner",
         [](engine::Scene& s, engine::SceneObject& o, Owner&, engine::RoutineHandle) { s.Destroy(o); }},
        {"stopping it by handle",
         [](engine::Scene&, engine::SceneObject&, Owner& b, engine::RoutineHandle h) { b.StopRoutine(h); }},
        {"stopping all of the owner's routines",
         [](engine::Scene&, engine::SceneObject&, Owner& b, engine::RoutineHandle) { b.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        engine::SceneObject& o = local.CreateObject("owner");
        Owner& b = o.AddComponent<Owner>();
        int released = 0;
        bool resumed = false;
        auto routine = [&]() -> Routine {
            Sentinel sentinel{&released};
            co_await WaitSeconds{0.1f};
            resumed = true;
        };
        const engine::RoutineHandle handle = b.StartRoutine(routine());
        // One of the routine's 6 frames of waiting passes, so it is stopped in the middle of its
        // wait.
        local.Step(frame);
        c.stop(local, o, b, handle);
        // Checked before any further step: even Destroy, which leaves the object's removal to the
        // end of the frame, has released the routine by now.
        EXPECT_EQ(released, 1) << "the frame's locals are released when the routine stops";
        for (int i = 0; i < 20; ++i) {
            local.Step(frame);
        }
        EXPECT_FALSE(resumed);
    }
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutinesRunning) {
    bool resumed = false;
    auto routine = [&]() -> Routine {
        co_await WaitSeconds{0.05f};
        resumed = true;
    };
    owner.StartRoutine(routine());
    owner.SetEnabled(false);
    // 0.05 s is 3 frames. Unlike deactivating the object, switching off the behaviour leaves the
    // wait counting.
    Steps(3);
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectRunsNoFurtherCode) {
    int released = 0;
    auto routine = [&]() -> Routine {
        Sentinel sentinel{&released};
        co_await NextFrame{};
        // The routine is running when it is stopped, so its body carries on to the next co_await;
        // its frame is released there instead of being resumed.
        object.SetActive(false);
        log.push_back("until the next wait");
        co_await NextFrame{};
        log.push_back("never");
    };
    owner.StartRoutine(routine());
    Steps(4);
    EXPECT_THAT(log, ElementsAre("until the next wait"));
    EXPECT_EQ(released, 1);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItWaitsOn) {
    auto inner = [&]() -> Routine {
        co_await WaitSeconds{1.0f};
        log.push_back("inner resumed");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        log.push_back("outer resumed");
    };
    const engine::RoutineHandle handle = owner.StartRoutine(outer());
    owner.StopRoutine(handle);
    // Runs past the inner routine's 60 frames of waiting, so a child left behind would have shown
    // itself in the log.
    Steps(70);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnErrorAndPassesThroughAwaitingParents) {
    engine::LogCapture capture;
    auto failing = [&]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad card");
    };
    auto outer = [&]() -> Routine {
        // The exception thrown in the child comes out of this co_await, so the line after it is
        // skipped and the outer routine ends as well. The step itself does not throw; the error is
        // logged under the object's name.
        co_await failing();
        log.push_back("after the failure");
    };
    owner.StartRoutine(outer());
    Steps(3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "Routine of owner ended by an exception: bad card"));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObjectAndCanReadTheClock) {
    engine::LogCapture capture;
    object.SetActive(false);
    bool ran = false;
    auto routine = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling the lambda only creates the routine. Its body begins in StartRoutine, so a refused
    // start returns an empty handle and runs none of it.
    EXPECT_FALSE(owner.StartRoutine(routine()));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Routine not started: owner is inactive."));

    object.SetActive(true);
    Steps(2);
    float seen = 0.0f;
    auto reader = [&]() -> Routine {
        // Awaiting the clock does not cost a frame: the value is there as soon as StartRoutine
        // returns, with no step in between.
        const engine::SceneClock& clock = co_await engine::CurrentClock{};
        seen = clock.smoothDeltaTime;
    };
    owner.StartRoutine(reader());
    EXPECT_FLOAT_EQ(seen, frame);
}

} // namespace
