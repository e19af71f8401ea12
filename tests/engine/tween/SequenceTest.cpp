// Sequences: timings that add up frame by frame as the game computes them, placement of steps,
// linear time for the whole, start values at the moment a step is reached, restart, loops,
// kill and complete.
#include "engine/tween/Sequence.h"

#include "TweenFixture.h"
#include "engine/scene/Log.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Axis;
using engine::Easing;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

using SequenceTest = TweenFixture;

// Builds timelines from tweens, waits and callbacks, advances them frame by frame with Steps, and
// checks where the object stands and in which frame each callback ran. A frame is 1/60 s, so 15
// steps make 0.25 s and 30 make 0.5 s; the expected frame numbers follow from that. A timeline has
// to be complete before the first step, since a started sequence refuses changes. The callbacks
// write to local variables by reference, so those must outlive the stepping.
TEST_F(SequenceTest, TimingsAddUpToTheFrameAsTheGameCountsThem) {
    struct Piece {
        bool wait; // a wait, else a tween of that many seconds
        float seconds;
    };
    struct Case {
        const char* name;
        float delay;
        std::vector<Piece> pieces;
        std::uint64_t frame; // the first frame at which the summed time has passed, at 1/60 s
    };
    // The expected frame is the sum of delay and pieces times 60. The first case gives 0.2 + 0.3 +
    // 0.1 = 0.6 s, frame 36; the win page gives 0.25 + 2 + 0.2 + 3 * 0.5 = 3.95 s, frame 237.
    // Adding such times in floating point can fall just short of or beyond a frame boundary, which
    // is what these sums probe.
    const Case cases[] = {
        {"fade page: delay 0.2, fade 0.3, wait 0.1", 0.0f, {{true, 0.2f}, {false, 0.3f}, {true, 0.1f}}, 36},
        {"fade page at the defaults", 0.0f, {{true, 0.25f}, {false, 0.25f}, {true, 0.25f}}, 45},
        {"touchable with the end of the fade", 0.0f, {{true, 0.25f}, {false, 0.25f}, {true, 0.0f}}, 30},
        {"slide page", 0.0f, {{false, 0.25f}, {true, 0.25f}}, 30},
        {"match flight: punch, wait, move", 0.0f, {{false, 0.25f}, {true, 0.1f}, {false, 0.25f}}, 36},
        {"bomb flight of the third card", 0.0f, {{true, 0.1f}, {false, 0.4f}}, 30},
        {"win page: count-up and three stars",
         0.0f,
         {{true, 0.25f}, {false, 2.0f}, {true, 0.2f}, {false, 0.5f}, {false, 0.5f}, {false, 0.5f}},
         237},
        {"coin: a delay on the whole sequence", 0.25f, {{false, 0.25f}}, 30},
    };
    std::deque<float> values; // one per tween, at stable addresses
    std::vector<std::uint64_t> calledAt(std::size(cases), 0);
    std::vector<std::uint64_t> completedAt(std::size(cases), 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Sequence sequence = tweens.CreateSequence().SetDelay(cases[i].delay);
        for (const Piece& piece : cases[i].pieces) {
            if (piece.wait) {
                sequence.AppendInterval(piece.seconds);
            } else {
                float& value = values.emplace_back(0.0f);
                sequence.Append(tweens.To<float>(
                    object, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f,
                    piece.seconds));
            }
        }
        // The index is captured by value because the callbacks run inside Steps, after this loop
        // variable is gone.
        sequence.AppendCallback([&, i] { calledAt[i] = Frame(); }).OnComplete([&, i] {
            completedAt[i] = Frame();
        });
    }
    // Five seconds, longer than the longest case at 3.95 s.
    Steps(300);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(calledAt[i], cases[i].frame) << cases[i].name;
        // A callback at the very end and the completion fall in the same frame, also when the last
        // piece is a wait of zero length.
        EXPECT_EQ(completedAt[i], cases[i].frame) << cases[i].name;
    }
    for (float value : values) {
        EXPECT_EQ(value, 1.0f);
    }
}

TEST_F(SequenceTest, TheWholeRunsOnLinearTimeUnlessEasedWhileEachTweenKeepsItsOwnEasing) {
    // Each call animates an object of its own, so the three runs can be compared side by side. The
    // sequence handle goes out of scope on return and the sequence plays on regardless: a handle
    // does not keep it alive or end it.
    auto make = [&](Easing tweenEasing, bool easeWhole) {
        engine::SceneObject& moved = scene.CreateObject("moved");
        Sequence sequence = tweens.CreateSequence();
        sequence.Append(tweens.LocalMoveAxis(moved, Axis::X, 1.0f, 1.0f).SetEase(tweenEasing));
        if (easeWhole) {
            sequence.SetEase(Easing::InQuad);
        }
        return &moved.GetTransform();
    };
    engine::Transform* linear = make(Easing::Linear, false);
    engine::Transform* eased = make(Easing::Linear, true);
    engine::Transform* ownEasing = make(Easing::Unset, false);
    Steps(30);
    // At half time the linear run stands at 0.5, the one eased as a whole at 0.5 * 0.5 = 0.25, and
    // the tween with its own out-quad at 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(linear->LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(eased->LocalPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(ownEasing->LocalPosition().x, 0.75f, 1e-4f) << "the tween's default out-quad inside";
}

TEST_F(SequenceTest, JoinInsertAndIntervalsPlaceStepsOnTheTimeline) {
    std::vector<std::string> log;
    // Makes a callback that notes its name and the current frame, such as "a6". The name is copied
    // and the log is shared.
    auto started = [&](const char* name) {
        return [&log, this, name] { log.push_back(name + std::to_string(Frame())); };
    };
    Sequence sequence = tweens.CreateSequence();
    // Join places b beside a at time 0. Insert takes an absolute time, which leaves a gap from
    // 0.25 to 0.5 and makes the length 0.5 + 0.25 = 0.75.
    sequence.Append(tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.25f).OnStart(started("a")))
        .Join(tweens.LocalMoveAxis(object, Axis::Y, 1.0f, 0.25f).OnStart(started("b")))
        .Insert(0.5f, tweens.LocalMoveAxis(object, Axis::Z, 1.0f, 0.25f).OnStart(started("c")));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);
    // The wait in front shifts everything already placed, the inserted step too: a and b move to
    // 0.1 s, frame 6, and c to 0.6 s, frame 36. The wait at the back brings the length to 0.1 +
    // 0.75 + 0.15 = 1.
    sequence.PrependInterval(0.1f).AppendInterval(0.15f).AppendCallback(started("end"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    // The delay counts once and the length once per loop: 0.5 + 2 * 1 = 2.5.
    EXPECT_FLOAT_EQ(sequence.SetDelay(0.5f).SetLoops(2).FullDuration(), 2.5f);
    // Put back before the first step, as the frames expected below assume one run without a delay.
    sequence.SetDelay(0.0f).SetLoops(1);
    Steps(61);
    EXPECT_EQ(log, (std::vector<std::string>{"a6", "b6", "c36", "end60"}));
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(1, 1, 1));
}

TEST_F(SequenceTest, ANestedTweenRecordsItsStartWhenTheSequenceReachesIt) {
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(tweens.LocalMoveAxis(object, Axis::X, 5.0f, 0.5f))
        .Append(tweens.LocalMoveAxis(object, Axis::X, 10.0f, 0.5f));
    // 0.75 s is halfway through the second leg, where out-quad has covered three quarters of it: 5
    // + 5 * 0.75 = 8.75. A start recorded at creation would give 7.5.
    Steps(45);
    EXPECT_NEAR(X(), 5.0f + 5.0f * 0.75f, 1e-4f) << "the second leg starts from 5, not from 0";
}

TEST_F(SequenceTest, RestartReplaysFromTheStartValuesOfTheFirstRun) {
    // An appearing popup: opacity and panel scale from 0 to 1 together, kept for replays.
    float opacity = 0.0f;
    transform.SetLocalScale(glm::vec3(0.0f));
    int shown = 0;
    Sequence show = tweens.CreateSequence();
    // Auto-kill is turned off below so that the finished sequence stays available to Restart.
    show.Append(tweens.To<float>(
                    object, [&] { return opacity; }, [&](float v) { opacity = v; }, 1.0f, 0.25f))
        .Join(tweens.LocalScale(object, 1.0f, 0.25f))
        .SetAutoKill(false)
        .OnComplete([&] { ++shown; });
    Steps(15);
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(shown, 1);

    // Values that belong to neither end, so a replay that recorded its start afresh would show.
    opacity = 0.5f;
    transform.SetLocalScale(glm::vec3(0.3f));
    show.Restart();
    // The start values are back as soon as Restart returns, without waiting for a step.
    EXPECT_EQ(opacity, 0.0f);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.0f));
    Steps(5);
    show.Restart(); // restarted again midway: from the beginning once more
    EXPECT_EQ(opacity, 0.0f);
    // Counted from the second restart, 14 + 1 frames make the full 0.25 s. The five steps before
    // it must not count, or the completion would come early.
    Steps(14);
    EXPECT_EQ(shown, 1);
    Steps(1);
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_EQ(shown, 2);
}

TEST_F(SequenceTest, APausedPulseWithAnInstantStepPlaysOnEachRestart) {
    // The counter's pulse: jump to 1.1 at once, then shrink back to 1 over 0.2 s.
    Sequence pulse = tweens.CreateSequence();
    // The step without duration still has to apply its value, or the shrinking would start from 1
    // and nothing would be seen.
    pulse.Append(tweens.LocalScale(object, 1.1f, 0.0f))
        .Append(tweens.LocalScale(object, 1.0f, 0.2f).SetEase(Easing::OutBack))
        .SetAutoKill(false)
        .Pause();
    // Paused before its first step, it must not touch the scale however long the scene runs.
    Steps(30);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(pulse.IsPlaying());
    // The first round restarts a paused sequence that never ran, the second one that has finished.
    for (int round = 0; round < 2; ++round) {
        pulse.Restart();
        Steps(1);
        EXPECT_GT(transform.LocalScale().x, 1.05f) << "round " << round;
        // With the step above this makes 12 frames, the 0.2 s of the shrinking.
        Steps(11);
        EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f)) << "round " << round;
        EXPECT_FALSE(pulse.IsPlaying());
    }
}

TEST_F(SequenceTest, LoopsReplayTheCallbacksGoingForwardOnly) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expected;
        std::string log;
        bool complete;
    };
    // One loop lasts 0.5 s. After 36 frames, 0.6 s, the second loop is 0.1 s in: at 0.2 when it
    // restarts, at 0.8 when it runs backwards. Restarting calls a again, giving "aba", while the
    // way back of a yoyo calls nothing. The third yoyo loop goes forward and calls both once more.
    // The endless case runs 2.25 s, four full loops and half of a fifth.
    const Case cases[] = {
        {LoopType::Restart, 2, 36, 0.2f, "aba", false},
        {LoopType::Restart, 2, 60, 1.0f, "abab", true},
        {LoopType::Yoyo, 2, 36, 0.8f, "ab", false},
        {LoopType::Yoyo, 2, 60, 0.0f, "ab", true},
        {LoopType::Yoyo, 3, 90, 1.0f, "abab", true},
        {LoopType::Restart, -1, 135, 0.5f, "ababababa", false},
    };
    for (const Case& c : cases) {
        // A scene for each case starts its time afresh and keeps tweens still running, such as the
        // endless loop, out of the next case.
        engine::Scene loopScene;
        auto& system = loopScene.AddSystem<engine::TweenSystem>(loopScene);
        engine::SceneObject& moved = loopScene.CreateObject("moved");
        std::string log;
        bool completed = false;
        Sequence sequence = system.CreateSequence();
        sequence.AppendCallback([&] { log += 'a'; })
            .Append(system.LocalMoveAxis(moved, Axis::X, 1.0f, 0.5f).SetEase(Easing::Linear))
            .AppendCallback([&] { log += 'b'; })
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { completed = true; });
        for (int i = 0; i < c.frames; ++i) {
            loopScene.Step(frame);
        }
        const std::string label = (c.type == LoopType::Yoyo ? "yoyo " : "restart ") +
                                  std::to_string(c.loops) + " after " + std::to_string(c.frames) + " frames";
        EXPECT_NEAR(moved.GetTransform().LocalPosition().x, c.expected, 1e-4f) << label;
        EXPECT_EQ(log, c.log) << label;
        EXPECT_EQ(completed, c.complete) << label;
    }
}

TEST_F(SequenceTest, ASequenceNestsInAnotherAndReplaysWithItsLoops) {
    std::vector<std::string> log;
    auto note = [&](const char* name) {
        return [&log, this, name] { log.push_back(name + std::to_string(Frame())); };
    };
    Sequence inner = tweens.CreateSequence();
    inner.Append(tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.25f).SetEase(Easing::Linear))
        .AppendCallback(note("i"));
    Sequence outer = tweens.CreateSequence();
    // One loop is 0.1 + 0.25 + 0.1 = 0.45 s, 27 frames. The inner callback comes at 0.35 s, frame
    // 21, and the outer one at frame 27; the second loop adds 27 to each, giving 48 and 54.
    outer.AppendInterval(0.1f).Append(inner).AppendInterval(0.1f).AppendCallback(note("o")).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.45f);
    // At 0.5 s the second loop is 0.05 s in and still inside its opening wait, so the position
    // shows that looping has already put the nested tween back.
    Steps(30);
    EXPECT_EQ(X(), 0.0f) << "the second loop starts from the recorded start";
    Steps(30);
    EXPECT_EQ(log, (std::vector<std::string>{"i21", "o27", "i48", "o54"}));
    EXPECT_EQ(X(), 1.0f);
    EXPECT_FALSE(outer.IsActive());
    // The nested sequence ends together with the one that holds it.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillEndsItWhereItStandsEvenFromInsideItsOwnSteps) {
    // A flight replaced by a new one: the new one starts from where the old one stopped.
    int landed = 0;
    Sequence flight = tweens.CreateSequence();
    flight.Append(tweens.LocalMoveAxis(object, Axis::X, 10.0f, 1.0f)).OnComplete([&] { ++landed; });
    Steps(30);
    // Halfway through, the default out-quad has covered three quarters, about 7.5.
    const float stoodAt = X();
    // Kill leaves the object where it is and does not call the completion, which is why landed
    // ends at 1 below.
    flight.Kill();
    EXPECT_FALSE(flight.IsActive());
    flight = tweens.CreateSequence();
    flight.Append(tweens.LocalMoveAxis(object, Axis::X, 0.0f, 0.5f).SetEase(Easing::Linear)).OnComplete([&] {
        ++landed;
    });
    Steps(15);
    EXPECT_NEAR(X(), stoodAt / 2.0f, 1e-4f);
    Steps(15);
    EXPECT_EQ(landed, 1);

    // Killed from the completion of its own first step: nothing after it runs.
    int after = 0;
    Sequence stopped = tweens.CreateSequence();
    // The handle is captured by reference and the callback runs from within the sequence's own
    // update. The callback placed next is due at the same 0.25 s, so the kill has to take effect
    // at once and not at the end of the frame.
    stopped.Append(tweens.LocalMoveAxis(object, Axis::Y, 1.0f, 0.25f).OnComplete([&] { stopped.Kill(); }))
        .AppendCallback([&] { ++after; })
        .Append(tweens.LocalMoveAxis(object, Axis::Z, 1.0f, 0.25f))
        .OnComplete([&] { ++after; });
    Steps(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(transform.LocalPosition().z, 0.0f);
    // Nested tweens go with their sequence, including the last one, which was never reached.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, CompleteRunsWhatIsLeftInOrderThenTheCompletion) {
    std::string log;
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendCallback([&] { log += 'a'; })
        .Append(tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.5f).OnComplete([&] { log += '1'; }))
        .AppendCallback([&] { log += 'b'; })
        .Append(tweens.LocalMoveAxis(object, Axis::X, 2.0f, 0.5f))
        .OnComplete([&] { log += 'c'; });
    Steps(5);
    EXPECT_EQ(log, "a");
    // Jumps to the end but still runs each remaining step in turn: the first move's completion,
    // then b, then the sequence's own completion.
    sequence.Complete();
    // A second call on an ended sequence must do nothing, or the log would hold another c.
    sequence.Complete();
    Steps(60);
    EXPECT_EQ(log, "a1bc");
    EXPECT_EQ(X(), 2.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ANestedTweenIsControlledThroughItsSequenceAndATimelineIsFixedOnceStarted) {
    engine::LogCapture capture;
    Tween inner = tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.5f);
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(inner);
    // From Append on, the tween's own handle can still be asked about its state, but it no longer
    // steers. Both calls are ignored, as IsPlaying shows below.
    inner.Kill();
    inner.Pause();
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning,
                         "Kill ignored: a tween inside a sequence is controlled through its sequence."));
    EXPECT_TRUE(inner.IsPlaying());

    Sequence other = tweens.CreateSequence();
    // A tween has one place on one timeline, so a second sequence cannot take it as well.
    other.Append(inner);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "Append ignored: the tween already plays on its own or in a sequence."));
    other.Append(other);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "Append ignored: a sequence cannot hold itself."));

    // The first step is what starts the sequence and closes its timeline.
    Steps(1);
    // Both additions are refused. Had either been accepted, the length would have grown from 0.5
    // to at least 1.
    sequence.Append(tweens.LocalMoveAxis(object, Axis::Y, 1.0f, 0.5f)).AppendInterval(1.0f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "Append ignored: a sequence cannot change once it has started."));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    // With the step above this makes 30 frames, exactly the unchanged 0.5 s.
    Steps(29);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
