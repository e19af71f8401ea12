// Single tweens: easing, timing, start values, restart, kill and complete, loops, rotations,
// punch, generic values, and a tween's life bound to its object.
#include "engine/tween/Tween.h"

#include "TweenFixture.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Rotation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Axis;
using engine::Easing;
using engine::LoopType;
using engine::Tween;

// Runs a function in its Update, once, at a given frame.
class AtFrame : public engine::Behaviour {
public:
    // The count already reads 1 in the first step, so the default of 0 matches no frame that is
    // stepped.
    std::uint64_t frame = 0;
    std::function<void()> run;

protected:
    void Update() override {
        // An empty `run` is passed over, because calling an empty std::function throws. Comparing
        // for equality gives the single run, as the count passes each frame once.
        if (Clock().frameCount == frame && run) {
            run();
        }
    }
};

// A value held by a component, as an interface widget holds its opacity.
class Gauge : public engine::Component {
public:
    float value = 0.0f;
};

// A quaternion and its negation are the same rotation, so the absolute value of w picks the
// shorter way round and the result stays within 0 to 180. atan2 keeps its precision near zero,
// where acos of w would lose it, and the tests compare against 0.01 degrees.
float Angle(const glm::quat& a, const glm::quat& b) { // degrees between two rotations
    const glm::quat between = glm::inverse(a) * b;
    const float sine = glm::length(glm::vec3(between.x, between.y, between.z));
    return glm::degrees(2.0f * std::atan2(sine, std::abs(between.w)));
}

using TweenTest = TweenFixture;

// At half time the quadratic ease-out gives 1 - 0.5 x 0.5 = 0.75 of the way, so 7.5 of 10. The
// ease-in gives 0.25 and so 2.5. Setting `Unset` has to give the same curve as setting nothing.
TEST_F(TweenTest, ASingleTweenEasesOutQuadraticallyUnlessTold) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> setEase;
        float atHalfTime;
    };
    const Case cases[] = {
        {"default", [](Tween&) {}, 7.5f},
        {"unset", [](Tween& t) { t.SetEase(Easing::Unset); }, 7.5f},
        {"linear", [](Tween& t) { t.SetEase(Easing::Linear); }, 5.0f},
        {"in-quad", [](Tween& t) { t.SetEase(Easing::InQuad); }, 2.5f},
    };
    std::vector<engine::SceneObject*> objects;
    // Each case moves an object of its own, so all the tweens run side by side through the same 30
    // frames and none writes over another's position.
    for (const Case& c : cases) {
        objects.push_back(&scene.CreateObject(c.name));
        Tween tween = tweens.LocalMoveAxis(*objects.back(), Axis::X, 10.0f, 1.0f);
        c.setEase(tween);
    }
    Steps(30);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_NEAR(objects[i]->GetTransform().LocalPosition().x, cases[i].atHalfTime, 1e-3f)
            << cases[i].name;
    }
}

// A tween made inside a frame takes its first step in the next one, whether an update or a
// completion callback made it. The first tween in the chain is made in frame 5 and ends in 5 + 30
// = 35, the second is made in 35 and ends in 65.
TEST_F(TweenTest, ATweenMadeDuringAFrameCountsItsTimeFromThatFrame) {
    std::vector<std::uint64_t> completed;
    // Made before the first frame: 0.5 s is 30 frames.
    tweens.LocalMoveAxis(scene.CreateObject("early"), Axis::X, 1.0f, 0.5f).OnComplete([&] {
        completed.push_back(Frame());
    });
    // Made in an update of frame 5, and again in that tween's completion callback.
    auto& starter = object.AddComponent<AtFrame>();
    starter.frame = 5;
    starter.run = [&] {
        tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.5f).OnComplete([&] {
            completed.push_back(Frame());
            tweens.LocalMoveAxis(object, Axis::Y, 1.0f, 0.5f).OnComplete([&] {
                completed.push_back(Frame());
            });
        });
    };
    // Frame 5, the one that makes the tween, is the last of these steps, so X shows whether that
    // frame already moved it.
    Steps(5);
    EXPECT_EQ(X(), 0.0f) << "not advanced in the frame it was made in";
    // This brings the count to 65, exactly the frame of the last completion. A tween that lost one
    // frame at either hand-over would be missing from the list.
    Steps(60);
    EXPECT_EQ(completed, (std::vector<std::uint64_t>{30, 35, 65}));
}

// The delay takes 30 frames. The object is moved in the middle of it, so a start value read at
// building time and one read at the start lead to different positions later.
TEST_F(TweenTest, StartValuesAreRecordedWhenTheDelayIsOverNotWhenBuilt) {
    std::uint64_t startedAt = 0;
    tweens.LocalMoveAxis(object, Axis::X, 10.0f, 1.0f).SetEase(Easing::Linear).SetDelay(0.5f).OnStart([&] {
        startedAt = Frame();
    });
    Steps(15);
    transform.SetLocalPosition({4, 0, 0});
    // Frame 29 is the last one inside the delay, and the single step after it brings the start
    // callback.
    Steps(14);
    EXPECT_EQ(X(), 4.0f) << "the delay leaves the value alone";
    EXPECT_EQ(startedAt, 0u);
    Steps(1);
    EXPECT_EQ(startedAt, 30u);
    // Half of the one second has now run since the start in frame 30: 4 + (10 - 4) x 0.5 = 7. With
    // the position from building time, 0, it would be 5.
    Steps(30);
    EXPECT_NEAR(X(), 7.0f, 1e-4f) << "halfway from 4, where it was when it started";
}

TEST_F(TweenTest, RestartReplaysFromTheStartValuesOfTheFirstRun) {
    int completions = 0;
    transform.SetLocalPosition({2, 0, 0});
    // Without auto-kill the tween outlives its completion, which the restart further down depends
    // on, since a handle of an ended tween no longer does anything.
    Tween tween = tweens.LocalMoveAxis(object, Axis::X, 10.0f, 0.5f).SetAutoKill(false).OnComplete([&] {
        ++completions;
    });
    Steps(30);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween.IsActive()) << "kept, because it is not auto-killed";
    EXPECT_FALSE(tween.IsPlaying());

    // A value that is neither the start nor the end tells a recorded start from a fresh reading.
    transform.SetLocalPosition({3, 0, 0});
    tween.Restart();
    EXPECT_EQ(X(), 2.0f) << "back to the recorded start at once";
    EXPECT_TRUE(tween.IsPlaying());
    Steps(15);
    // Fifteen of 30 frames are half the time, and the default ease-out is then at 0.75, which
    // gives 8. Starting again from 3 would give 3 + 7 x 0.75 = 8.25.
    EXPECT_NEAR(X(), 2.0f + 8.0f * 0.75f, 1e-4f);
    Steps(15);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(completions, 2);
}

// One tween is killed while moving and one while still in its delay, so the start callback is
// covered as well as the completion.
TEST_F(TweenTest, KillStopsWhereItStandsAndNeverCallsBack) {
    int calls = 0;
    Tween running = tweens.LocalMoveAxis(object, Axis::X, 10.0f, 1.0f).OnComplete([&] { ++calls; });
    engine::SceneObject& waiting = scene.CreateObject("waiting");
    Tween delayed = tweens.LocalMoveAxis(waiting, Axis::X, 10.0f, 1.0f)
                        .SetDelay(1.0f)
                        .OnStart([&] { ++calls; })
                        .OnComplete([&] { ++calls; });
    Steps(30);
    const float stoodAt = X();
    running.Kill();
    delayed.Kill();
    EXPECT_FALSE(running.IsActive());
    // The delayed tween would have ended in frame 120, after 60 frames of delay and 60 of
    // movement. Stepping on to frame 150 leaves time for any late callback or movement to show.
    Steps(120);
    EXPECT_EQ(X(), stoodAt);
    EXPECT_EQ(waiting.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(calls, 0);
    // Killed tweens must also leave the system, not just stand still in it.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    engine::SceneObject& other = scene.CreateObject("other");
    std::vector<std::string> calls;
    // These handles are declared ahead of the callbacks that capture them by reference, and are
    // filled in later. The callbacks first run during a step, when both have been assigned.
    Tween second;
    Tween restarting;
    // Completes in the same frame as `second`, just before it, and kills it and itself.
    Tween first = tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.5f).SetAutoKill(false);
    first.OnComplete([&] {
        calls.push_back("first");
        second.Kill();
        first.Kill();
    });
    second = tweens.LocalMoveAxis(other, Axis::X, 1.0f, 0.5f).OnComplete([&] { calls.push_back("second"); });
    // Restarts itself from its own completion, twice.
    int rounds = 0;
    restarting = tweens.LocalMoveAxis(scene.CreateObject("restarting"), Axis::Y, 1.0f, 0.25f).OnComplete([&] {
        calls.push_back("round");
        // The first and second completion restart the tween and the third lets it end. A restart
        // from the callback has to win over the auto-kill that would otherwise follow that
        // completion.
        if (++rounds < 3) {
            restarting.Restart();
        }
    });
    // Frame 29 is the last one before `first` completes, so this records where `second` stood
    // before the frame in which it is killed.
    Steps(29);
    const float secondStoodAt = other.GetTransform().LocalPosition().x;
    Steps(40);
    // The 15-frame tween completes in frames 15, 30 and 45. In frame 30 `first` comes before it,
    // because tweens are advanced in the order they were made.
    EXPECT_EQ(calls, (std::vector<std::string>{"round", "first", "round", "round"}));
    // `second` was due to complete in frame 30 too. It still stands where it did in frame 29, so
    // the kill took effect before its turn in that same frame.
    EXPECT_EQ(other.GetTransform().LocalPosition().x, secondStoodAt);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(restarting.IsActive()) << "auto-killed after the last round";
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

// Complete is tried on tweens that are running, delayed, not yet stepped, looping without end and
// already ended. The single list of calls checks both their order and that none is called twice.
TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBackOnce) {
    std::vector<std::string> calls;
    Tween discarded =
        tweens.LocalMoveAxis(object, Axis::X, 10.0f, 1.0f).OnComplete([&] { calls.push_back("a"); });
    engine::SceneObject& kept = scene.CreateObject("kept");
    Tween keptTween = tweens.LocalMoveAxis(kept, Axis::X, 10.0f, 1.0f)
                          .SetAutoKill(false)
                          .SetDelay(5.0f)
                          .OnStart([&] { calls.push_back("b start"); })
                          .OnComplete([&] { calls.push_back("b"); });
    engine::SceneObject& bouncing = scene.CreateObject("bouncing");
    bouncing.GetTransform().SetLocalPosition({1, 0, 0});
    // This is completed before any step, so it has to read its start value on the spot. With an
    // even number of yoyo loops the end is that start, 1, and not the target of 10.
    tweens.LocalMoveAxis(bouncing, Axis::X, 10.0f, 1.0f).SetLoops(2, LoopType::Yoyo).Complete();
    engine::SceneObject& pulsing = scene.CreateObject("pulsing");
    Tween endless = tweens.LocalMoveAxis(pulsing, Axis::X, 1.0f, 0.5f)
                        .SetLoops(-1, LoopType::Yoyo)
                        .SetAutoKill(false)
                        .OnComplete([&] { calls.push_back("endless"); });
    Steps(10);
    discarded.Complete();
    keptTween.Complete(); // still in its delay: it starts, then ends
    // Repeating the call on a kept tween and on a discarded one must add no second callback.
    keptTween.Complete();
    discarded.Complete();
    // Ten of the 30 frames of a loop have passed, so this is the first, outward loop, and its end
    // is the target of 1.
    endless.Complete(); // ends with the loop it is in
    EXPECT_EQ(pulsing.GetTransform().LocalPosition().x, 1.0f);
    endless.Restart();
    // 360 frames are twelve loops of the restarted tween. They also cover the 5 s delay plus 1 s
    // of the kept tween, so it would have called back again by now had it still been running.
    Steps(360);
    EXPECT_TRUE(endless.IsPlaying()) << "restarted, it loops without end again";
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b start", "b", "endless"}));
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(kept.GetTransform().LocalPosition().x, 10.0f);
    EXPECT_EQ(bouncing.GetTransform().LocalPosition().x, 1.0f) << "there and back ends where it began";
    EXPECT_FALSE(discarded.IsActive());
    EXPECT_TRUE(keptTween.IsActive());
    EXPECT_FALSE(keptTween.IsPlaying());
}

// The frame counts fall inside loops as well as on their ends. After 75 frames a tween is 15
// frames into its second loop: at 0.25 when it restarts, at 1 - 0.25 = 0.75 when it comes back.
// After 435 frames seven loops are over, so a yoyo is on its way back.
TEST_F(TweenTest, LoopsRestartOrComeBackAndEndAfterTheirCount) {
    struct Case {
        LoopType type;
        int loops;
        // The OutQuad row tells two ways of returning apart. At 75 frames the curve is read at
        // time 0.75, giving 1 - 0.25 x 0.25 = 0.9375. Easing the way back afresh would give 1 -
        // 0.4375 = 0.5625.
        Easing easing;
        int frames; // of 1/60 s; one loop is 60 frames
        float expected;
        bool complete;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, Easing::Linear, 30, 0.5f, false},
        {LoopType::Restart, 3, Easing::Linear, 75, 0.25f, false},
        {LoopType::Restart, 3, Easing::Linear, 165, 0.75f, false},
        {LoopType::Restart, 3, Easing::Linear, 180, 1.0f, true},
        {LoopType::Yoyo, 3, Easing::Linear, 75, 0.75f, false},
        {LoopType::Yoyo, 3, Easing::Linear, 135, 0.25f, false},
        {LoopType::Yoyo, 3, Easing::Linear, 180, 1.0f, true},
        {LoopType::Yoyo, 2, Easing::Linear, 120, 0.0f, true},
        {LoopType::Yoyo, 2, Easing::OutQuad, 75, 0.9375f, false}, // comes back along its curve
        {LoopType::Yoyo, -1, Easing::Linear, 435, 0.75f, false},
        {LoopType::Restart, -1, Easing::Linear, 435, 0.25f, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case starts its clock and its tweens from nothing, so the endless
        // loops of one row do not run on into the next.
        engine::Scene loopScene;
        auto& system = loopScene.AddSystem<engine::TweenSystem>(loopScene);
        engine::SceneObject& moved = loopScene.CreateObject("moved");
        int completions = 0;
        Tween tween = system.LocalMoveAxis(moved, Axis::X, 1.0f, 1.0f)
                          .SetEase(c.easing)
                          .SetLoops(c.loops, c.type)
                          .OnComplete([&] { ++completions; });
        for (int i = 0; i < c.frames; ++i) {
            loopScene.Step(frame);
        }
        const std::string label = (c.type == LoopType::Yoyo ? "yoyo " : "restart ") +
                                  std::to_string(c.loops) + " after " + std::to_string(c.frames) + " frames";
        EXPECT_NEAR(moved.GetTransform().LocalPosition().x, c.expected, 1e-4f) << label;
        EXPECT_EQ(completions, c.complete ? 1 : 0) << label;
        // Auto-kill is left on, so completing and becoming inactive have to go together.
        EXPECT_EQ(tween.IsActive(), !c.complete) << label;
    }
}

// The yaw runs from 350 down to 0, not the short 10 degrees up to 360. A quarter of the way it is
// 350 x 0.75 = 262.5, where the short way would be at 352.5. Rotations are compared as quaternions
// because different angles can describe the same one.
TEST_F(TweenTest, LocalRotationInterpolatesEachAngleStraightFromItsReading) {
    transform.SetLocalEulerAngles({0, -10, 0}); // reads (0, 350, 0)
    tweens.LocalRotate(object, {-360, 0, 0}, 1.0f).SetEase(Easing::Linear);
    Steps(15);
    EXPECT_LT(Angle(transform.LocalRotation(), engine::EulerToQuat({-90, 262.5f, 0})), 0.01f);
    Steps(15);
    EXPECT_LT(Angle(transform.LocalRotation(), engine::EulerToQuat({-180, 175, 0})), 0.01f);
    Steps(30);
    // A pitch of -360 is a full turn, so the end is the identity although the angles travelled a
    // long way.
    EXPECT_LT(Angle(transform.LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f) << "level, yaw unwound";
}

// Two full turns end where they began, so the final rotation alone could not tell them from no
// movement. The test therefore adds up the turn of every frame.
TEST_F(TweenTest, RelativeRotationTurnsBeyondAFullTurnOnTopOfTheStart) {
    const glm::quat start = engine::EulerToQuat({30, 0, 0});
    transform.SetLocalRotation(start);
    tweens.LocalRotateBy(object, {0, 720, 0}, 1.0f).SetEase(Easing::Linear);
    float turned = 0.0f;
    glm::quat previous = transform.LocalRotation();
    for (int i = 1; i <= 60; ++i) {
        Steps(1);
        const glm::quat now = transform.LocalRotation();
        // Each frame turns 720 / 60 = 12 degrees, far below the 180 that `Angle` can tell apart,
        // so the sum misses no turn.
        turned += Angle(previous, now);
        previous = now;
        if (i == 15) {
            // The turn stands on the right of the product, so it is made about the object's own
            // axes, already pitched by 30 degrees. With the factors swapped it would be about the
            // parent's axes.
            EXPECT_LT(Angle(now, start * engine::EulerToQuat({0, 180, 0})), 0.01f)
                << "a quarter of 720 degrees";
        }
    }
    EXPECT_NEAR(turned, 720.0f, 0.1f);
    EXPECT_LT(Angle(transform.LocalRotation(), start), 0.01f);
}

// With an elasticity of 1 the scale swings to both sides of the start, with 0 only to the punch's
// side. The 0.25 s are 15 frames, just what the loop steps through.
TEST_F(TweenTest, PunchSwingsAndEndsExactlyAtTheStartScale) {
    struct Case {
        float elasticity;
        bool swingsBelowStart;
    };
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        engine::SceneObject& punched = scene.CreateObject("punched");
        punched.GetTransform().SetLocalScale({2, 2, 2});
        tweens.PunchScale(punched, {0.2f, 0.2f, 0.2f}, 0.25f, 10, c.elasticity);
        float lowest = 2.0f;
        float highest = 2.0f;
        for (int i = 0; i < 15; ++i) {
            Steps(1);
            const float x = punched.GetTransform().LocalScale().x;
            if (i == 0) {
                EXPECT_GT(x, 2.0f) << "first swing goes the punch's way";
            }
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        EXPECT_GT(highest, 2.1f);
        // The margin of 0.01 keeps rounding around 2 from counting as a swing below the start.
        EXPECT_EQ(lowest < 1.99f, c.swingsBelowStart) << "elasticity " << c.elasticity;
        EXPECT_GE(lowest, 2.0f - 0.2f);
        // The comparison is exact on purpose: a small remainder would add up when the same object
        // is punched again and again.
        EXPECT_EQ(punched.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    }
}

// Integers, vectors, a component's field and a value without a getter share one run. Sixty frames
// finish the one-second tweens and bring the two-second ones to their middle.
TEST_F(TweenTest, GenericValuesOfAnyKind) {
    int score = 0;
    std::vector<int> shown;
    tweens
        .To<int>(
            object, [&] { return score; },
            [&](int v) {
                score = v;
                shown.push_back(v);
            },
            66, 2.0f)
        .SetEase(Easing::InQuad);
    glm::vec4 colour{1, 1, 1, 1};
    tweens
        .To<glm::vec4>(
            object, [&] { return colour; }, [&](glm::vec4 v) { colour = v; }, {1, 1, 0, 0.5f}, 1.0f)
        .SetEase(Easing::Linear);
    auto& gauge = object.AddComponent<Gauge>();
    gauge.value = 0.25f;
    tweens.To<float>(
        gauge, [&] { return gauge.value; }, [&](float v) { gauge.value = v; }, 0.75f, 1.0f);

    // A given start: the value jumps to it when the tween starts, whatever it was.
    float bar = 0.9f;
    // There is only a setter here, as the start is given and nothing has to be read. Halfway from
    // 0.2 to 0.6 is 0.4, while a start at the old 0.9 would give 0.75.
    const auto showBar = [&bar](float v) { bar = v; };
    tweens.FromTo<float>(object, showBar, 0.2f, 0.6f, 2.0f).SetEase(Easing::Linear);

    Steps(60);
    EXPECT_EQ(score, 17) << "66 x 0.25 = 16.5, rounded to the nearest whole number";
    EXPECT_NEAR(bar, 0.4f, 1e-6f);
    EXPECT_NEAR(colour.b, 0.0f, 1e-6f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
    EXPECT_EQ(gauge.value, 0.75f);
    Steps(60);
    EXPECT_EQ(score, 66);
    // Rounding must not make the number shown step backwards while it counts up.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

// Each tween hangs on the card in a different way: through a component of its child, directly,
// through a tween inside a sequence, or by an explicit link. Destroying the card has to reach them
// all.
TEST_F(TweenTest, ATweenDiesWithItsObjectWithoutCallingBack) {
    engine::SceneObject& card = scene.CreateObject("card");
    engine::SceneObject& child = scene.CreateObject("child", &card.GetTransform());
    auto& gauge = child.AddComponent<Gauge>();
    int calls = 0;
    Tween value =
        tweens
            .To<float>(
                gauge, [&gauge] { return gauge.value; }, [&gauge](float v) { gauge.value = v; }, 1.0f, 1.0f)
            .OnComplete([&] { ++calls; });
    Tween move = tweens.LocalMove(card, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    // A sequence that reaches into the card dies with it, and so does one linked to it.
    engine::Sequence flight = tweens.CreateSequence();
    flight.Append(tweens.LocalScale(child, 2.0f, 0.5f)).AppendCallback([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    engine::Sequence linked = tweens.CreateSequence();
    linked.AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLink(card);
    // A tween of another object carries on.
    Tween unrelated = tweens.LocalMoveAxis(object, Axis::X, 1.0f, 1.0f);

    Steps(10);
    scene.Destroy(card);
    Steps(1);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(flight.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_TRUE(unrelated.IsActive());
    // Together with the steps before, this makes 71 frames, past the end of everything built here,
    // so a surviving callback would have been counted. It also lets the unrelated tween finish.
    Steps(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    std::uint64_t completedAt = 0;
    Tween tween =
        tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.5f).OnComplete([&] { completedAt = Frame(); });
    Steps(10);
    tween.Pause();
    const float heldAt = X();
    Steps(20);
    EXPECT_EQ(X(), heldAt);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    tween.Play();
    // Twenty of its 30 frames were left, so it completes in frame 10 + 20 + 20 = 50. Stepping on
    // to 60 shows that the recorded frame is its own and not just the last one stepped.
    Steps(30);
    EXPECT_EQ(completedAt, 50u);
}

// A handle without a tween accepts every call and reads as inactive with a duration of 0, so
// callers need no check before using one.
TEST_F(TweenTest, AHandleOfAnEndedTweenDoesNothingEvenWhenItsRecordIsReused) {
    Tween none;
    none.Kill();
    none.Complete();
    none.Restart();
    none.Pause();
    none.Play();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.0f);

    Tween old = tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.1f);
    Steps(6);
    EXPECT_FALSE(old.IsActive());
    // The record of the ended tween is free by now and may serve this one. The old handle must
    // still be able to tell that its own tween is gone.
    Tween fresh = tweens.LocalMoveAxis(object, Axis::X, 2.0f, 0.5f);
    old.Kill();
    old.Complete();
    // If this reached the new tween, a delay of 10 s would hold it at its start and endless loops
    // would keep it active, and both checks below would fail.
    old.SetDelay(10.0f).SetLoops(-1);
    Steps(30);
    EXPECT_EQ(X(), 2.0f) << "the old handle never touched the new tween";
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenTest, DurationsAreReadable) {
    Tween looped = tweens.LocalMoveAxis(object, Axis::X, 1.0f, 0.5f).SetDelay(0.2f).SetLoops(3);
    EXPECT_FLOAT_EQ(looped.Duration(), 0.5f);
    // The full duration is the delay plus all the loops: 0.2 + 3 x 0.5 = 1.7. The plain duration
    // leaves out both.
    EXPECT_FLOAT_EQ(looped.FullDuration(), 1.7f);
    looped.SetLoops(-1, LoopType::Yoyo);
    // A tween without end has no length to report, so -1 stands for it. Callers have to test for
    // that before adding durations up.
    EXPECT_EQ(looped.FullDuration(), -1.0f);
}

} // namespace
