// The order in which the scene calls behaviours, told by a probe that writes down each call.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Behaviour;
using engine::Scene;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr float frame = 1.0f / 60.0f;

// Each override appends "name:call" to a vector the test owns, so several probes sharing one
// vector show their order across objects. The hooks run after the call is recorded, so whatever
// they set off is written behind the call that started it.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onUpdate;

    void OnTriggerEnter(engine::Component& /*other*/) override { Record("trigger"); }
    void OnApplicationFocus(bool hasFocus) override { Record(hasFocus ? "focus" : "blur"); }

protected:
    void Awake() override {
        Record("awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Record("enable"); }
    void Start() override { Record("start"); }
    void Update() override {
        Record("update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

private:
    void Record(const std::string& call) { calls_.push_back(name_ + ":" + call); }
    std::vector<std::string>& calls_;
    std::string name_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Declared before the scene so that it is destroyed after it: a scene going down still sends
    // disable and destroy to living probes, and they write into this vector.
    std::vector<std::string> calls;
    Scene scene;
};

TEST_F(LifecycleTest, FullLifeOfABehaviourOnAnActiveObject) {
    SceneObject& object = scene.CreateObject("card");
    object.AddComponent<Probe>(calls, "a");
    EXPECT_THAT(calls, ElementsAre("a:awake", "a:enable"));

    // Start is held back until the first step and comes just before the first update; the second
    // step adds an update alone.
    scene.Step(frame);
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("a:awake", "a:enable", "a:start", "a:update", "a:update"));

    calls.clear();
    object.SetActive(false);
    // This step passes over the inactive object, so no update lies between disable and enable.
    // Activating again repeats neither awake nor start.
    scene.Step(frame);
    object.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("a:disable", "a:enable"));

    calls.clear();
    const engine::ObjectHandle handle = object.Handle();
    scene.Destroy(object);
    EXPECT_THAT(calls, IsEmpty()) << "destruction waits for the end of the frame";
    EXPECT_TRUE(handle);
    // The step that removes the object does not update it first; disable and destroy are the only
    // calls it gets.
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("a:disable", "a:destroy"));
    EXPECT_FALSE(handle) << "a handle reads null once its object is gone";
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    // The third argument creates the object switched off. The child is switched on itself but
    // sleeps under this parent, so neither probe wakes when it is added.
    SceneObject& parent = scene.CreateObject("root", nullptr, false);
    SceneObject& child = scene.CreateObject("child", &parent.GetTransform());
    parent.AddComponent<Probe>(calls, "parent");
    child.AddComponent<Probe>(calls, "child");
    scene.Step(frame);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(calls, ElementsAre("parent:awake", "parent:enable", "child:awake", "child:enable"));

    calls.clear();
    parent.SetActive(false);
    EXPECT_THAT(calls, ElementsAre("parent:disable", "child:disable"));
    // Switching the parent off leaves the child's own flag alone, which is why the child came back
    // by itself when the parent was activated.
    EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(LifecycleTest, AParentWokenByAnActivationFindsItsActiveChildren) {
    SceneObject& parent = scene.CreateObject("root", nullptr, false);
    SceneObject& shown = scene.CreateObject("shown", &parent.GetTransform());
    SceneObject& hidden = scene.CreateObject("hidden", &parent.GetTransform(), false);
    Probe& probe = parent.AddComponent<Probe>(calls, "parent");
    shown.AddComponent<Probe>(calls, "shown");
    hidden.AddComponent<Probe>(calls, "hidden");
    std::vector<Probe*> found;
    bool childActive = false;
    // The hook runs inside the parent's Awake, before the shown child has woken, so it captures
    // what a waking parent can see of its branch at that moment.
    probe.onAwake = [&](Probe& self) {
        self.Object().GetComponentsInChildren<Probe>(found);
        childActive = shown.ActiveInHierarchy();
    };

    parent.SetActive(true);
    EXPECT_TRUE(childActive) << "the branch is marked active before anyone is woken";
    ASSERT_EQ(found.size(), 2u); // the parent's own probe and the shown child's
    EXPECT_EQ(&found[1]->Object(), &shown);
    // Still parent first, then the children in order; the switched-off child sleeps on.
    EXPECT_THAT(calls, ElementsAre("parent:awake", "parent:enable", "shown:awake", "shown:enable"));
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButNeitherEnablesNorUpdates) {
    SceneObject& object = scene.CreateObject("object", nullptr, false);
    Probe& probe = object.AddComponent<Probe>(calls, "a");
    // Switched off while the object still sleeps. Awake depends on the object's activity alone;
    // enable, start and update also need the behaviour's own flag, so they follow only once it is
    // set.
    probe.SetEnabled(false);
    object.SetActive(true);
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("a:awake"));
    probe.SetEnabled(true);
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("a:awake", "a:enable", "a:start", "a:update"));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndNewcomersWaitForTheNextFrame) {
    SceneObject& first = scene.CreateObject("first");
    SceneObject& second = scene.CreateObject("second");
    // The second object gets its probe first, so b leads a in the lists below: the order follows
    // the creation of the behaviours, not of their objects.
    second.AddComponent<Probe>(calls, "b");
    Probe& a = first.AddComponent<Probe>(calls, "a");
    bool spawned = false;
    a.onUpdate = [&](Probe&) {
        // Without the flag, a would spawn another newcomer in each frame it is updated.
        if (!spawned) {
            spawned = true;
            scene.CreateObject("late").AddComponent<Probe>(calls, "c");
        }
    };
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("b:awake", "b:enable", "a:awake", "a:enable", "b:start", "a:start",
                                   "b:update", "a:update", "c:awake", "c:enable"));
    calls.clear();
    scene.Step(frame);
    // Waiting starts run before the frame's updates, so c:start comes ahead of b:update, although
    // c itself is updated last.
    EXPECT_THAT(calls, ElementsAre("c:start", "b:update", "a:update", "c:update"));
}

// The frame passes over sleeping behaviours without calling them, however many lie between the
// awake ones; one woken by an earlier behaviour's Update is updated in that same frame.
TEST_F(LifecycleTest, SleepingBehavioursAreSkippedAndOneWokenInTheFrameUpdatesInIt) {
    SceneObject& first = scene.CreateObject("first");
    Probe& a = first.AddComponent<Probe>(calls, "a");
    SceneObject& pool = scene.CreateObject("pool", nullptr, false);
    // The sleepers are created after a and before b, so the frame has to get past all twenty, and
    // the Quiet below, to reach b.
    for (int i = 0; i < 20; ++i) {
        pool.AddComponent<Probe>(calls, "sleeper");
    }
    class Quiet final : public Behaviour {}; // no Update of its own
    SceneObject& last = scene.CreateObject("last");
    last.AddComponent<Quiet>();
    Probe& b = last.AddComponent<Probe>(calls, "b");
    scene.Step(frame);
    calls.clear();

    b.SetEnabled(false);
    scene.Step(frame);
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("b:disable", "a:update", "a:update"));
    calls.clear();

    // b comes after a in the update order, so enabling it from a's Update is still in time for
    // this frame. It started in the first step, so no second start appears.
    a.onUpdate = [&](Probe&) { b.SetEnabled(true); };
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("a:update", "b:enable", "b:update"));
    calls.clear();
    a.onUpdate = nullptr;
    // Activated between frames, the sleepers wake here; the next step then gives each its start
    // and its first update. Their awake and enable calls are in the list too, hence the counts by
    // exact text.
    pool.SetActive(true);
    scene.Step(frame);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sleeper:start"), 20);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "sleeper:update"), 20);
}

TEST_F(LifecycleTest, ObjectDestroyedDuringAwakeGetsNoFurtherCalls) {
    SceneObject& object = scene.CreateObject("duplicate", nullptr, false);
    Probe& probe = object.AddComponent<Probe>(calls, "a");
    // Destruction is asked for between awake and enable. The enable is then skipped, and with no
    // enable there is no disable to match it; destroy still comes because the probe did wake.
    probe.onAwake = [&](Probe& self) { self.GetScene().Destroy(self.Object()); };
    object.SetActive(true);
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("a:awake", "a:destroy"));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
    SceneObject& parent = scene.CreateObject("board");
    SceneObject& child = scene.CreateObject("cell", &parent.GetTransform());
    child.AddComponent<Probe>(calls, "child");
    const engine::ObjectHandle childHandle = child.Handle();
    scene.Destroy(parent);
    scene.Step(frame);
    EXPECT_FALSE(childHandle);
    EXPECT_THAT(calls, ElementsAre("child:awake", "child:enable", "child:disable", "child:destroy"));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& hidden = scene.CreateObject("pool", nullptr, false);
    SceneObject& card = scene.CreateObject("card");
    card.AddComponent<Probe>(calls, "card");
    // Changing parents takes effect at once, without a step: the card is disabled under the
    // inactive pool and enabled again at the root, with no second awake.
    card.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(card.ActiveInHierarchy());
    card.GetTransform().SetParent(nullptr);
    EXPECT_THAT(calls, ElementsAre("card:awake", "card:enable", "card:disable", "card:enable"));
}

TEST_F(LifecycleTest, NotificationsReachOnlyActiveAndEnabledBehaviours) {
    SceneObject& object = scene.CreateObject("cell");
    Probe& on = object.AddComponent<Probe>(calls, "on");
    Probe& off = object.AddComponent<Probe>(calls, "off");
    off.SetEnabled(false);
    // Drops the awake and enable of both probes and the disable of the second, leaving only the
    // notifications to compare.
    calls.clear();
    // The argument is the component reported as entering; the probe ignores it, so any component
    // will do.
    object.SendTriggerEnter(on);
    scene.SetApplicationFocus(false);
    EXPECT_THAT(calls, ElementsAre("on:trigger", "on:blur"));
}

TEST_F(LifecycleTest, TearingTheSceneDownEndsEveryBehaviour) {
    {
        // Lives in its own block so that its destructor has run, and made its last calls, before
        // the list is compared.
        Scene local;
        local.CreateObject("a").AddComponent<Probe>(calls, "a");
        local.CreateObject("b", nullptr, false).AddComponent<Probe>(calls, "b");
    }
    EXPECT_THAT(calls, ElementsAre("a:awake", "a:enable", "a:disable", "a:destroy"))
        << "b never woke, so it gets no OnDestroy";
}

TEST(SceneClockTest, FixedStepsAddUpAndSmoothingAgrees) {
    Scene scene;
    for (int i = 0; i < 60; ++i) {
        scene.Step(frame);
    }
    EXPECT_EQ(scene.Clock().frameCount, 60u);
    // A float cannot hold 1/60 exactly, so sixty of them add up to one second only within a
    // tolerance.
    EXPECT_NEAR(scene.Clock().time, 1.0, 1e-5);
    EXPECT_FLOAT_EQ(scene.Clock().deltaTime, frame);
    EXPECT_FLOAT_EQ(scene.Clock().smoothDeltaTime, frame);
}

} // namespace
