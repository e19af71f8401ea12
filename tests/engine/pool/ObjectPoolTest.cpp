// The object pool on a headless scene: reuse and its hooks, placement, delayed returns, refused
// returns and instances destroyed by the scene.
#include "engine/pool/ObjectPool.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Behaviour;
using engine::LogLevel;
using engine::ObjectPool;
using engine::Scene;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Thirty steps of this length make half a second, which the delayed-return tests count on.
constexpr float frame = 1.0f / 60.0f;

// Writes the hooks it receives as "name:hook" into a list shared with the other probes, so one
// comparison checks both which hooks ran and their order across objects.
class Probe : public Behaviour {
public:
    Probe(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}

    void OnTakenFromPool() override { Record("taken"); }
    void OnReturnedToPool() override { Record("returned"); }

protected:
    void Awake() override { Record("awake"); }
    void OnEnable() override { Record("enable"); }
    void Update() override { Record("update"); }
    void OnDisable() override { Record("disable"); }

private:
    void Record(const std::string& call) { calls_.push_back(name_ + ":" + call); }
    // Held by reference: the list belongs to the fixture and has to outlive the probes.
    std::vector<std::string>& calls_;
    std::string name_;
};

// Allows 1e-4 per component, since world positions come out of float products of rotations and
// scales.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A scene with a pool that knows one template: a card lifted a little off its cell, at half
// size, with a face below it; both carry a probe.
struct PooledScene {
    // The factory keeps a pointer to this fixture to reach its call list, so the fixture must stay
    // where it was built.
    PooledScene() : pool(scene.AddSystem<ObjectPool>(scene)) {
        pool.RegisterTemplate("card", [this](Scene& where) -> SceneObject& {
            // The last argument builds the card inactive, so Awake and OnEnable of card and face
            // wait until the pool switches the card on.
            SceneObject& card = where.CreateObject("card", nullptr, false);
            // This placement and the scale below are what Take restores when it is given just a
            // parent.
            card.GetTransform().SetLocalPosition({0.0f, 0.1f, 0.0f});
            card.GetTransform().SetLocalScale(glm::vec3(0.5f));
            card.AddComponent<Probe>(calls, "card");
            where.CreateObject("face", &card.GetTransform()).AddComponent<Probe>(calls, "face");
            return card;
        });
    }

    // Delays are measured in stepped scene time, so a test waits for them by stepping, not by
    // sleeping.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(frame);
        }
    }
    long Count(const std::string& call) const { return std::count(calls.begin(), calls.end(), call); }

    // The member order matters. The log capture is in place before the template is registered, and
    // the call list is built before the scene and destroyed after it, so a probe that reports
    // while the scene is taken down still writes to a live list.
    engine::LogCapture log;
    std::vector<std::string> calls;
    Scene scene;
    ObjectPool& pool;
};

// The taken hooks come after the whole tree is switched on and the returned hooks before it is
// switched off, so both probes are enabled when they hear either.
TEST(ObjectPoolTest, ReturnedInstanceIsReusedWithItsHooksInOrder) {
    PooledScene s;
    SceneObject* card = s.pool.Take("card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(s.pool.TemplateOf(*card), "card");
    EXPECT_THAT(s.calls, ElementsAre("card:awake", "card:enable", "face:awake", "face:enable", "card:taken",
                                     "face:taken"));

    s.calls.clear();
    EXPECT_TRUE(s.pool.Return(*card));
    EXPECT_THAT(s.calls, ElementsAre("card:returned", "face:returned", "card:disable", "face:disable"));
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_FALSE(s.pool.IsInUse(*card));

    s.calls.clear();
    EXPECT_EQ(s.pool.Take("card"), card);
    EXPECT_THAT(s.calls, ElementsAre("card:enable", "face:enable", "card:taken", "face:taken"))
        << "Awake only the first time";
    // One card and its face; a second build would make it 4.
    EXPECT_EQ(s.scene.ObjectCount(), 2u) << "nothing new was built";
}

// The free list works as a stack: after first and then second go back, the takes give second, then
// first, and the next one finds it empty.
TEST(ObjectPoolTest, MostRecentlyReturnedComesOutFirst) {
    PooledScene s;
    SceneObject* first = s.pool.Take("card");
    SceneObject* second = s.pool.Take("card");
    ASSERT_NE(first, second);
    s.pool.Return(*first);
    s.pool.Return(*second);
    EXPECT_EQ(s.pool.CountFree("card"), 2u);
    EXPECT_EQ(s.pool.CountInUse("card"), 0u);

    EXPECT_EQ(s.pool.Take("card"), second);
    EXPECT_EQ(s.pool.Take("card"), first);
    SceneObject* third = s.pool.Take("card");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first) << "an empty free list builds a new instance";
    EXPECT_NE(third, second);
    EXPECT_EQ(s.pool.CountInUse("card"), 3u);
    EXPECT_EQ(s.pool.CountFree("card"), 0u);
}

// The position given to Take is in world space, so the board's offset, turn and scale have to be
// undone. Used as a local position, y = 2 would end up at 1 + 2 * 2 = 5.
TEST(ObjectPoolTest, TakeAtAPlaceSetsTheWorldPlacementUnderTheParent) {
    PooledScene s;
    SceneObject& board = s.scene.CreateObject("board");
    board.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    board.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    board.GetTransform().SetLocalScale(glm::vec3(2.0f));
    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 0.0f, 1.0f));

    SceneObject* card = s.pool.Take("card", {1.0f, 2.0f, 3.0f}, tilt, &board.GetTransform());
    ASSERT_NE(card, nullptr);
    card->GetTransform().SetLocalScale(glm::vec3(0.0f)); // shrunk away when it was matched
    s.pool.Return(*card);

    // The same pointer proves that an instance was reused; a newly built card would have the right
    // scale without any reset.
    ASSERT_EQ(s.pool.Take("card", {1.0f, 2.0f, 3.0f}, tilt, &board.GetTransform()), card);
    const engine::Transform& placed = card->GetTransform();
    EXPECT_EQ(placed.Parent(), &board.GetTransform());
    ExpectNear(placed.Position(), {1.0f, 2.0f, 3.0f});
    // A quaternion and its negation are the same turn, so a dot product of 1 or -1 counts as
    // equal.
    EXPECT_NEAR(std::abs(glm::dot(placed.Rotation(), tilt)), 1.0f, 1e-5f);
    // The template's scale, not the one it was left with.
    ExpectNear(placed.LocalScale(), glm::vec3(0.5f));

    ASSERT_TRUE(s.pool.Return(*card));
    // With no parent given, the reused card has to leave the board and become a root object.
    ASSERT_EQ(s.pool.Take("card", {4.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), card);
    EXPECT_EQ(placed.Parent(), nullptr);
    ExpectNear(placed.Position(), {4.0f, 0.0f, 0.0f});
}

TEST(ObjectPoolTest, ReturnedCardStaysUnderItsCellAndComesBackAtTheTemplatePlacement) {
    PooledScene s;
    SceneObject& cell = s.scene.CreateObject("cell");
    cell.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    // The template placement counts as local to the given parent: (2, 0, 0) plus (0, 0.1, 0) gives
    // (2, 0.1, 0).
    SceneObject* card = s.pool.Take("card", &cell.GetTransform());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetTransform().Parent(), &cell.GetTransform());
    ExpectNear(card->GetTransform().Position(), {2.0f, 0.1f, 0.0f});

    // Moved and turned while in use, so that a reset left out of the next take would show.
    card->GetTransform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    card->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    // Return only switches the card off and leaves it in the cell's hierarchy; the next Take does
    // the moving.
    s.pool.Return(*card);
    EXPECT_EQ(card->GetTransform().Parent(), &cell.GetTransform());
    EXPECT_FALSE(card->ActiveInHierarchy());

    SceneObject& other = s.scene.CreateObject("other cell");
    ASSERT_EQ(s.pool.Take("card", &other.GetTransform()), card);
    EXPECT_EQ(card->GetTransform().Parent(), &other.GetTransform());
    EXPECT_EQ(cell.GetTransform().ChildCount(), 0u);
    ExpectNear(card->GetTransform().LocalPosition(), {0.0f, 0.1f, 0.0f});
    ExpectNear(card->GetTransform().LocalEulerAngles(), {0.0f, 0.0f, 0.0f});
    ExpectNear(card->GetTransform().LocalScale(), glm::vec3(0.5f));
}

TEST(ObjectPoolTest, DelayedReturnHappensLateInTheFrameThatTimeHasPassed) {
    PooledScene s;
    SceneObject* card = s.pool.Take("card");
    ASSERT_NE(card, nullptr);
    // One frame passes first, so that the delay has to count from the call: counted from the
    // scene's start, it would be over after these 1 + 29 frames and the card would already be
    // back.
    s.Steps(1);
    EXPECT_TRUE(s.pool.Return(*card, 0.5f));

    // 29 / 60 is about 0.483 seconds and the next step reaches 0.5. A sum of float steps need not
    // hit 0.5 exactly, yet the return must not slip to frame 31.
    s.Steps(29);
    EXPECT_TRUE(s.pool.IsInUse(*card)) << "29 frames are not yet half a second";
    // Emptied here so that the list holds the 30th frame alone.
    s.calls.clear();
    s.Steps(1);
    EXPECT_FALSE(s.pool.IsInUse(*card));
    EXPECT_THAT(s.calls, ElementsAre("card:update", "face:update", "card:returned", "face:returned",
                                     "card:disable", "face:disable"))
        << "after the updates of the 30th frame";
    EXPECT_EQ(s.pool.CountFree("card"), 1u);
}

TEST(ObjectPoolTest, DelayedReturnIsDroppedWhenItsUseEndedEarlier) {
    // Each case ends the use for which the delayed return was asked before that return comes due.
    struct Case {
        const char* what;
        // Takes the pointer by reference so that a case can set it to null when it destroys the
        // object.
        std::function<void(PooledScene&, SceneObject*&)> meddle; // at frame 10 of 30
        bool inUseAtEnd;
        long returnHooks;
        std::size_t freeAtEnd;
    };
    const Case cases[] = {
        {"returned directly", [](PooledScene& s, SceneObject*& card) { s.pool.Return(*card); }, false, 1, 1},
        {"returned and taken again",
         [](PooledScene& s, SceneObject*& card) {
             // The pending return belongs to the first use. The card is now out for a second one,
             // which must last past frame 30, so the only returned hook is the one from this
             // direct return.
             s.pool.Return(*card);
             EXPECT_EQ(s.pool.Take("card"), card);
         },
         true, 1, 0},
        {"destroyed",
         [](PooledScene& s, SceneObject*& card) {
             // A destroyed instance hears no returned hook and is not kept for reuse, hence the
             // zeros. The pointer would dangle once the frame ends, so it is cleared.
             s.scene.Destroy(*card);
             card = nullptr;
         },
         false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PooledScene s;
        SceneObject* card = s.pool.Take("card");
        ASSERT_NE(card, nullptr);
        s.pool.Return(*card, 0.5f);
        s.Steps(10);
        c.meddle(s, card);
        // 10 + 30 frames run past the due time at frame 30, so a return that was not dropped would
        // have happened by now.
        s.Steps(30);
        EXPECT_EQ(card != nullptr && s.pool.IsInUse(*card), c.inUseAtEnd);
        EXPECT_EQ(s.Count("card:returned"), c.returnHooks);
        EXPECT_EQ(s.pool.CountFree("card"), c.freeAtEnd) << "never a second entry in the free list";
        // Dropping is silent: the pending return must not turn into a refused second return, which
        // logs an error.
        EXPECT_EQ(s.log.Count(LogLevel::Error), 0);
    }
}

// Both forms of Return refuse at the call itself, so even the delayed one answers false right away
// and not when it would come due.
TEST(ObjectPoolTest, RefusedReturnsLogAndChangeNothing) {
    struct Case {
        const char* what;
        bool returnedFirst; // a pooled card already back, or a stray object made by the scene
        float delay;        // negative: a direct return
        const char* error;
    };
    const Case cases[] = {
        {"stray, now", false, -1.0f, "Cannot return stray: it did not come from the pool."},
        {"stray, later", false, 0.0f, "Cannot return stray: it did not come from the pool."},
        {"twice, now", true, -1.0f, "Cannot return card: it is already in the pool."},
        {"twice, later", true, 0.0f, "Cannot return card: it is already in the pool."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PooledScene s;
        // The stray is active and a returned card is not, so wasActive covers both states.
        SceneObject* object = &s.scene.CreateObject("stray");
        if (c.returnedFirst) {
            object = s.pool.Take("card");
            ASSERT_NE(object, nullptr);
            s.pool.Return(*object);
        }
        const bool wasActive = object->ActiveSelf();
        s.calls.clear();

        // A negative delay picks the overload without one; zero goes to the delayed overload,
        // which would act in the next step.
        const bool accepted = c.delay < 0.0f ? s.pool.Return(*object) : s.pool.Return(*object, c.delay);
        // Gives a delayed return that was queued in spite of the refusal the frame it needs to
        // show in the checks below.
        s.Steps(1);
        EXPECT_FALSE(accepted);
        EXPECT_TRUE(s.log.Contains(LogLevel::Error, c.error));
        EXPECT_THAT(s.calls, IsEmpty());
        EXPECT_EQ(object->ActiveSelf(), wasActive);
        EXPECT_EQ(s.pool.CountFree("card"), c.returnedFirst ? 1u : 0u);
    }
}

// Two instances go down with their cell: left is in the free list, held is still in use.
TEST(ObjectPoolTest, InstancesDestroyedByTheSceneAreForgotten) {
    PooledScene s;
    SceneObject& cell = s.scene.CreateObject("cell");
    SceneObject* left = s.pool.Take("card", &cell.GetTransform());
    SceneObject* held = s.pool.Take("card", &cell.GetTransform());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(held, nullptr);
    s.pool.Return(*left); // stays under the cell

    // The objects go at the end of the frame, but the free count has to drop at once, or Take
    // could hand out a card that is about to vanish.
    s.scene.Destroy(cell);
    EXPECT_EQ(s.pool.CountFree("card"), 0u);
    SceneObject* fresh = s.pool.Take("card");
    EXPECT_NE(fresh, left) << "a card going with its cell at the end of the frame is not handed out";

    // Ends the frame, and with it the cell and both its cards; held leaves the in-use count
    // without having been returned.
    s.Steps(1);
    EXPECT_EQ(s.pool.CountFree("card"), 0u);
    EXPECT_EQ(s.pool.CountInUse("card"), 1u) << "only the fresh card is out";
    // Losing instances must not harm the free list: a return and a take still give the same card.
    s.pool.Return(*fresh);
    EXPECT_EQ(s.pool.Take("card"), fresh);
}

TEST(ObjectPoolTest, HooksStopAtChildrenThatArePooledThemselves) {
    PooledScene s;
    s.pool.RegisterTemplate("cell", [&s](Scene& where) -> SceneObject& {
        SceneObject& cell = where.CreateObject("cell", nullptr, false);
        where.CreateObject("frame", &cell.GetTransform(), false).AddComponent<Probe>(s.calls, "frame");
        return cell;
    });
    SceneObject* cell = s.pool.Take("cell");
    ASSERT_NE(cell, nullptr);
    // The card is now a child of one pooled instance and an instance in its own right, so its own
    // use decides when it hears the pool hooks.
    ASSERT_NE(s.pool.Take("card", &cell->GetTransform()), nullptr);

    s.calls.clear();
    s.pool.Return(*cell);
    EXPECT_THAT(s.calls, ElementsAre("frame:returned", "card:disable", "face:disable"))
        << "the inactive frame hears it; the card, still in use, only goes dark with its cell";
    s.calls.clear();
    ASSERT_EQ(s.pool.Take("cell"), cell);
    // The frame hears the take but stays inactive, so it has no enable; the card was in use all
    // along and gets no second taken hook.
    EXPECT_THAT(s.calls, ElementsAre("card:enable", "face:enable", "frame:taken"));
}

TEST(ObjectPoolTest, TemplatesAreRegisteredOnceAndUnknownNamesRefused) {
    PooledScene s;
    EXPECT_FALSE(s.pool.RegisterTemplate(
        "card", [](Scene& where) -> SceneObject& { return where.CreateObject("impostor", nullptr, false); }));
    EXPECT_TRUE(
        s.log.Contains(LogLevel::Error, "Template card is already registered; the first one is kept."));
    EXPECT_FALSE(s.pool.RegisterTemplate(
        "", [](Scene& where) -> SceneObject& { return where.CreateObject("nameless", nullptr, false); }));
    EXPECT_TRUE(s.log.Contains(LogLevel::Error, "A template needs a name."));
    EXPECT_FALSE(s.pool.RegisterTemplate("coin", nullptr));
    EXPECT_TRUE(s.log.Contains(LogLevel::Error, "Template coin has no factory."));
    EXPECT_FALSE(s.pool.HasTemplate("coin"));

    SceneObject* card = s.pool.Take("card");
    ASSERT_NE(card, nullptr);
    // The first factory is still the one in use; the refused one would have built an "impostor".
    EXPECT_EQ(card->Name(), "card");

    // Cleared so that the count of 2 stands for one error from each form of Take.
    s.log.Clear();
    EXPECT_EQ(s.pool.Take("joker"), nullptr);
    EXPECT_EQ(s.pool.Take("joker", {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(s.log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(s.log.Contains(LogLevel::Error, "No template named joker."));
    EXPECT_EQ(s.pool.CountFree("joker"), 0u);
    // Card and face only: the refused factories did not run and the failed takes built nothing.
    EXPECT_EQ(s.scene.ObjectCount(), 2u);
}

TEST(ObjectPoolTest, ObjectBuiltActiveIsSwitchedOffBeforeItIsPlaced) {
    PooledScene s;
    s.pool.RegisterTemplate("spark", [&s](Scene& where) -> SceneObject& {
        // Without the third argument the object starts active, so Awake and OnEnable run inside
        // the factory, before the pool can place it.
        SceneObject& spark = where.CreateObject("spark");
        spark.AddComponent<Probe>(s.calls, "spark");
        return spark;
    });
    SceneObject* spark = s.pool.Take("spark", {1.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_NE(spark, nullptr);
    EXPECT_TRUE(s.log.Contains(LogLevel::Warning,
                               "Template spark built spark active; it is switched off before it is placed."));
    // Building active costs an extra enable and disable before the real take; Awake still runs
    // once.
    EXPECT_THAT(s.calls,
                ElementsAre("spark:awake", "spark:enable", "spark:disable", "spark:enable", "spark:taken"));
    EXPECT_TRUE(spark->ActiveInHierarchy());
}

} // namespace
