// Trigger volumes: an enter event when an overlap begins, once per entry, after everything
// moved in the frame, for every pair of shapes.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::PhysicsWorld;
using engine::SceneObject;
using engine::SphereCollider;

// The step given to every scene.Step call below. Enter events are delivered inside a step, so a
// change made between steps shows up in the next one, and the tests count frames and entries, not
// seconds.
constexpr float frame = 1.0f / 60.0f;

// Remembers every enter event its object hears: the frame and the other volume.
class EnterLog final : public engine::Behaviour {
public:
    struct Entry {
        std::uint64_t frame;
        // Compared by address only. The pointer does not keep the volume alive, so it must not be
        // followed once the volume's object may have been destroyed.
        const engine::Component* other;
    };
    std::vector<Entry> entries;

    void OnTriggerEnter(engine::Component& other) override {
        entries.push_back({Clock().frameCount, &other});
    }
};

// Each test gets a fresh scene and physics world. The scene is declared before the physics
// reference because that reference is initialised by adding the system to it. The table tests
// build a local scene per case instead, so no volume or remembered overlap leaks from one case
// into the next.
class TriggerTest : public ::testing::Test {
protected:
    // Creates an object that can hear enter events but has no volume yet; the test adds the
    // colliders it needs. The position goes through SetPosition, not SetLocalPosition, so it is a
    // world position even under a parent.
    SceneObject& Make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        object.GetTransform().SetPosition(position);
        object.AddComponent<EnterLog>();
        return object;
    }
    // The object must carry an EnterLog, as those from Make do: the looked-up component is used
    // without a null check.
    static std::size_t Entries(const SceneObject& object) {
        return object.GetComponent<EnterLog>()->entries.size();
    }

    engine::Scene scene;
    PhysicsWorld& physics = scene.AddSystem<PhysicsWorld>();
};

TEST_F(TriggerTest, ASphereMovedThroughABoxEntersOncePerPass) {
    SceneObject& line = Make("line", {0, 0, 0});
    auto& volume = line.AddComponent<BoxCollider>(physics, glm::vec3(0.0f), glm::vec3(4, 1, 1));
    // Only the box is a trigger; the ball stays an ordinary volume. One trigger in the pair is
    // enough for both objects to be told.
    volume.SetTrigger(true);
    SceneObject& piece = Make("piece", {0, 0, 3});
    auto& ball = piece.AddComponent<SphereCollider>(physics, glm::vec3(0.0f), 0.25f);

    // Overlapping while |z| <= 0.75: seven frames inside on each pass.
    std::vector<float> enteredAt;
    // Makes 31 steps and records the z at which the line's log grew. Each position is computed
    // from the start rather than added up, so rounding errors do not pile up and the entry points
    // can be compared closely.
    const auto pass = [&](float from, float by) {
        for (int i = 0; i <= 30; ++i) {
            const float z = from + by * static_cast<float>(i);
            piece.GetTransform().SetPosition({0, 0, z});
            // Counted right before the step, so a difference afterwards can only come from events
            // delivered during it.
            const std::size_t before = Entries(line);
            scene.Step(frame);
            if (Entries(line) != before) {
                enteredAt.push_back(z);
            }
        }
    };
    // From 3 by -0.2, step 11 is at 0.8, still outside, and step 12 at 0.6, the first within 0.75
    // (half the box's depth, 0.5, plus the radius, 0.25). The pass ends at -3, well outside, so
    // the way back is a new entry, at -0.6.
    pass(3.0f, -0.2f);
    ASSERT_EQ(enteredAt.size(), 1u);
    EXPECT_NEAR(enteredAt[0], 0.6f, 1e-4f);
    pass(-3.0f, 0.2f);
    ASSERT_EQ(enteredAt.size(), 2u);
    EXPECT_NEAR(enteredAt[1], -0.6f, 1e-4f);

    // Both sides hear it, each with the other's volume, in the same frame.
    const auto& heardByLine = line.GetComponent<EnterLog>()->entries;
    const auto& heardByPiece = piece.GetComponent<EnterLog>()->entries;
    // Stops the test before the log is indexed. The line's own log needs no such guard: the two
    // recorded entry points already mean it grew twice.
    ASSERT_EQ(heardByPiece.size(), 2u);
    EXPECT_EQ(heardByLine[0].other, &ball);
    EXPECT_EQ(heardByPiece[0].other, &volume);
    EXPECT_EQ(heardByLine[1].frame, heardByPiece[1].frame);
}

TEST_F(TriggerTest, VolumesSwitchedOffDoNotOverlapAndEnterAgainWhenSwitchedOn) {
    struct Case {
        const char* name;
        // Every case receives all four arguments and uses the one it switches, so the same
        // sequence of steps below serves each way of taking a volume out.
        std::function<void(bool on, Collider& trigger, Collider& other, SceneObject& holder)> switchTo;
    };
    const Case cases[] = {
        {"other volume disabled",
         [](bool on, Collider&, Collider& other, SceneObject&) { other.SetEnabled(on); }},
        {"trigger volume disabled",
         [](bool on, Collider& trigger, Collider&, SceneObject&) { trigger.SetEnabled(on); }},
        {"other object inactive",
         [](bool on, Collider&, Collider& other, SceneObject&) { other.Object().SetActive(on); }},
        {"trigger's parent inactive",
         [](bool on, Collider&, Collider&, SceneObject& holder) { holder.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        auto& world = local.AddSystem<PhysicsWorld>();
        SceneObject& holder = local.CreateObject("holder");
        SceneObject& zone = local.CreateObject("zone", &holder.GetTransform());
        auto& log = zone.AddComponent<EnterLog>();
        auto& trigger = zone.AddComponent<SphereCollider>(world, glm::vec3(0.0f), 1.0f);
        trigger.SetTrigger(true);
        SceneObject& piece = local.CreateObject("piece");
        // The ball's centre is 0.5 from the trigger's, well within the summed radii of 1.25. The
        // volumes overlap from the start and nothing moves, so the switch alone decides whether
        // there is an entry.
        auto& other = piece.AddComponent<SphereCollider>(world, glm::vec3(0, 0, 0.5f), 0.25f);

        // Switched off before the first step, so no check has ever seen the pair together and the
        // log has to stay empty.
        c.switchTo(false, trigger, other, holder);
        local.Step(frame);
        local.Step(frame);
        EXPECT_TRUE(log.entries.empty());
        c.switchTo(true, trigger, other, holder);
        local.Step(frame);
        // The second step with the volume on shows that staying inside adds nothing: the log holds
        // one entry, not two.
        local.Step(frame);
        EXPECT_EQ(log.entries.size(), 1u);
        // One frame switched off is enough to end the overlap, so switching on again counts as a
        // second entry although neither object moved.
        c.switchTo(false, trigger, other, holder);
        local.Step(frame);
        c.switchTo(true, trigger, other, holder);
        local.Step(frame);
        EXPECT_EQ(log.entries.size(), 2u);
    }
}

// Moves an object at the tween stage, as a tween would.
class LateMover final : public engine::SceneSystem {
public:
    LateMover(SceneObject& object, glm::vec3 to) : object_(object), to_(to) {}
    // Acts at the tween stage only and sets the same target every frame, so the object has its old
    // position in the earlier stages of the first frame.
    void OnFrameStage(engine::FrameStage stage) override {
        if (stage == engine::FrameStage::Tweens) {
            object_.GetTransform().SetPosition(to_);
        }
    }

private:
    // Not owned: the object has to live as long as the scene is stepped with this system in it.
    SceneObject& object_;
    glm::vec3 to_;
};

TEST_F(TriggerTest, OverlapsAreCheckedAfterTweensMoved) {
    SceneObject& zone = Make("zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>(physics).SetTrigger(true);
    SceneObject& piece = Make("piece", {0, 0, 10});
    piece.AddComponent<SphereCollider>(physics);
    scene.AddSystem<LateMover>(piece, glm::vec3(0.0f)); // added after the physics world

    // The piece starts the frame at z 10 and is at the zone only after the tween stage. A check
    // made before that stage would miss it here and report it in frame 2 at the earliest, so the
    // frame number shows the order.
    scene.Step(frame);
    ASSERT_EQ(Entries(zone), 1u);
    EXPECT_EQ(zone.GetComponent<EnterLog>()->entries[0].frame, 1u);
}

TEST_F(TriggerTest, EveryPairOfShapesOverlapsWhereItReallyTouches) {
    struct Volume {
        bool box;
        glm::vec3 position;
        glm::vec3 euler;
        glm::vec3 size; // box size, or the radius in x
        glm::vec3 scale;
    };
    const auto sphere = [](glm::vec3 position, float radius, float scale = 1.0f) {
        return Volume{false, position, {}, glm::vec3(radius), glm::vec3(scale)};
    };
    const auto box = [](glm::vec3 position, glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1.0f)) {
        return Volume{true, position, euler, glm::vec3(1.0f), scale};
    };
    struct Case {
        const char* name;
        Volume trigger, other;
        bool overlaps;
    };
    // Turned by 45 degrees, a unit box reaches 0.5 * sqrt(2), about 0.707, along the two axes it
    // turns through. So the corner of a box at x 1.15 comes to 0.443, inside the other's face at
    // 0.5, while from 1.25 it comes only to 0.543.
    const glm::vec3 turnedX{45, 0, 0};
    const glm::vec3 turnedY{0, 45, 0};
    const glm::vec3 turnedZ{0, 0, 45};
    // Most distances lie just to one side of touching. Unturned, the two sphere cases with a
    // turned box would come out the other way round. For the crossed boxes the deciding axis is
    // (1, 1, 1) / sqrt(3): each box reaches about 0.697 along it, 1.394 together. The offset (0.6,
    // 0.7, 0.9) measures 1.270 there and overlaps; (0.7, 0.8, 1.0) measures 1.443 and does not.
    const Case cases[] = {
        {"spheres close", sphere({0, 0, 0}, 1), sphere({1.9f, 0, 0}, 1), true},
        {"spheres apart", sphere({0, 0, 0}, 1), sphere({2.1f, 0, 0}, 1), false},
        {"scaled sphere", sphere({0, 0, 0}, 0.5f, 3), sphere({1.9f, 0, 0}, 0.5f), true},
        {"sphere at a box corner", box({0, 0, 0}), sphere({0.75f, 0.75f, 0}, 0.5f), true},
        {"sphere off a box corner", box({0, 0, 0}), sphere({0.9f, 0.9f, 0}, 0.5f), false},
        {"sphere at a turned box's corner", box({0, 0, 0}, turnedZ), sphere({0.8f, 0, 0}, 0.2f), true},
        {"sphere beside a turned box", box({0, 0, 0}, turnedZ), sphere({0.6f, 0.6f, 0}, 0.2f), false},
        {"sphere by a stretched box", box({0, 0, 0}, {}, {4, 1, 1}), sphere({2.1f, 0, 0}, 0.25f), true},
        {"box corner into a box face", box({0, 0, 0}), box({1.15f, 0, 0}, turnedZ), true},
        {"box corner short of a box face", box({0, 0, 0}), box({1.25f, 0, 0}, turnedZ), false},
        {"crossed boxes touching", box({0, 0, 0}, turnedX), box({0.6f, 0.7f, 0.9f}, turnedY), true},
        // Only the cross product of two edges separates these.
        {"crossed boxes edge to edge apart", box({0, 0, 0}, turnedX), box({0.7f, 0.8f, 1.0f}, turnedY),
         false},
        {"two trigger volumes", sphere({0, 0, 0}, 1), sphere({0.5f, 0, 0}, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        auto& world = local.AddSystem<PhysicsWorld>();
        // Builds either shape at the object's placement and returns it as a Collider, so the
        // checks need not know which it is. Scale is set on the object, not multiplied into the
        // size, so the collider has to apply it itself.
        const auto make = [&](const Volume& volume, const char* name) -> Collider& {
            SceneObject& object = local.CreateObject(name);
            object.AddComponent<EnterLog>();
            object.GetTransform().SetPosition(volume.position);
            object.GetTransform().SetEulerAngles(volume.euler);
            object.GetTransform().SetLocalScale(volume.scale);
            if (volume.box) {
                return object.AddComponent<BoxCollider>(world, glm::vec3(0.0f), volume.size);
            }
            return object.AddComponent<SphereCollider>(world, glm::vec3(0.0f), volume.size.x);
        };
        Collider& trigger = make(c.trigger, "trigger");
        Collider& other = make(c.other, "other");
        trigger.SetTrigger(true);
        // This case is recognised by its name, so renaming it in the table means changing the text
        // here too. With both volumes triggers, each object still hears one event, not two.
        other.SetTrigger(std::string(c.name) == "two trigger volumes");

        local.Step(frame);
        const std::size_t expected = c.overlaps ? 1u : 0u;
        EXPECT_EQ(trigger.Object().GetComponent<EnterLog>()->entries.size(), expected);
        EXPECT_EQ(other.Object().GetComponent<EnterLog>()->entries.size(), expected);
    }
}

// A volume deep in a hierarchy: the world keeps its bounds relative to the hierarchy's root from
// check to check, so each way the hierarchy can bring it to a trigger must still be seen.
TEST_F(TriggerTest, AVolumeInAHierarchyEntersHoweverTheHierarchyBringsItThere) {
    // The references are handed to the case's functions. Only the ball and the zone have volumes,
    // so the bar can stand on the trigger without entering it.
    struct Pieces {
        engine::Scene& scene;
        SceneObject& board; // the root
        SceneObject& lane;
        SceneObject& card;
        SphereCollider& ball;
        SceneObject& bar; // another root, standing on the trigger until moved
    };
    struct Case {
        const char* name;
        glm::vec3 boardAt;
        std::function<void(Pieces&)> prepare; // before the first checks
        std::function<void(Pieces&)> bringIn;
    };
    const auto nothing = [](Pieces&) {};
    // The ball starts 10 beyond the board in z and the trigger reaches to 1, so with its radius of
    // 0.25 it touches once its centre is within 1.25. Each change gets it there: shrinking the
    // board to 0.05, for example, brings the centre from 10 to 0.5.
    const Case cases[] = {
        {"the board carries it",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             p.board.GetTransform().SetPosition({0, 0, -10});
         }},
        {"the board turns",
         {0, 0, 10},
         nothing,
         [](Pieces& p) {
             // With the board at 10 the card starts at z 20; half a turn swings the lane's offset
             // round to -10, which puts the card at 0.
             p.board.GetTransform().SetLocalEulerAngles({0, 180, 0});
         }},
        {"the board shrinks",
         {0, 0, 0},
         nothing,
         [](Pieces& p) { p.board.GetTransform().SetLocalScale(glm::vec3(0.05f)); }},
        {"the lane moves on the board",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             p.lane.GetTransform().SetLocalPosition({0, 0, 0});
         }},
        {"the card moves in its lane",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             p.card.GetTransform().SetLocalPosition({0, 0, -10});
         }},
        {"the card moves while the board moves",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             // Both moves are needed: -5 + 10 - 5 = 0. Either one alone would leave the ball at z
             // 5, out of reach.
             p.board.GetTransform().SetPosition({0, 0, -5});
             p.card.GetTransform().SetLocalPosition({0, 0, -5});
         }},
        {"the volume grows", {0, 0, 0}, nothing, [](Pieces& p) { p.ball.SetRadius(10.0f); }},
        {"the volume's centre moves",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             p.ball.SetCenter({0, 0, -10});
         }},
        {"the lane wakes with the card on the line",
         {0, 0, 0},
         [](Pieces& p) {
             // The card is already at the trigger before the first check, but its lane is asleep.
             // Waking the lane is then the only change, with no movement to give it away.
             p.card.GetTransform().SetLocalPosition({0, 0, -10});
             p.lane.SetActive(false);
         },
         [](Pieces& p) { p.lane.SetActive(true); }},
        {"the card goes to another root and the board is destroyed",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             // The card has to leave the board before the board is destroyed, so that its volume
             // is no longer part of the hierarchy that goes away.
             p.card.GetTransform().SetParent(&p.bar.GetTransform(), false);
             p.card.GetTransform().SetLocalPosition({0, 0, 0});
             p.scene.Destroy(p.board);
         }},
        {"the board is put under another root",
         {0, 0, 0},
         nothing,
         [](Pieces& p) {
             p.bar.GetTransform().SetPosition({0, 0, -10});
             // Passing false keeps the board's local placement, so the board follows the bar to
             // -10 and the card lands at 0. Keeping the world placement would leave the card at z
             // 10.
             p.board.GetTransform().SetParent(&p.bar.GetTransform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene local;
        auto& world = local.AddSystem<PhysicsWorld>();
        SceneObject& zone = local.CreateObject("zone");
        auto& log = zone.AddComponent<EnterLog>();
        zone.AddComponent<BoxCollider>(world, glm::vec3(0.0f), glm::vec3(2.0f)).SetTrigger(true);
        SceneObject& bar = local.CreateObject("bar");
        SceneObject& board = local.CreateObject("board");
        board.GetTransform().SetPosition(c.boardAt);
        SceneObject& lane = local.CreateObject("lane", &board.GetTransform());
        lane.GetTransform().SetLocalPosition({0, 0, 10});
        SceneObject& card = local.CreateObject("card", &lane.GetTransform());
        auto& ball = card.AddComponent<SphereCollider>(world, glm::vec3(0.0f), 0.25f);
        Pieces pieces{local, board, lane, card, ball, bar};
        c.prepare(pieces);

        // These steps let the world take up bounds for the volume while it is away from the
        // trigger or asleep, so that the change afterwards has something kept to make stale.
        local.Step(frame);
        local.Step(frame);
        EXPECT_TRUE(log.entries.empty());
        c.bringIn(pieces);
        // The change must be noticed in this very step. In the case that destroys the board, the
        // board and lane are freed by its end, so only the log and the ball's address are used
        // from here on.
        local.Step(frame);
        EXPECT_EQ(log.entries.size(), 1u);
        // The size check before this does not end the test when it fails, so the emptiness test
        // protects the call to back().
        EXPECT_TRUE(!log.entries.empty() && log.entries.back().other == &ball);
        local.Step(frame); // staying on the line is not a new entry
        EXPECT_EQ(log.entries.size(), 1u);
    }
}

// Many frames of a busy scene (roots carried, turned and scaled, pieces moved, woken, put to
// sleep, switched, resized and moved between hierarchies): every volume's enter events agree
// with a fresh look at every volume after every frame.
TEST_F(TriggerTest, KeptBoundsAgreeWithAFreshLookAfterEveryFrame) {
    // The fixed seed makes a failure repeatable. The standard leaves the distributions' algorithms
    // open, so another standard library may play a different sequence.
    std::mt19937 random(2031);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    // An index from 0 to count - 1. The count must not be 0, as the subtraction would wrap round
    // to a huge upper bound.
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };

    SceneObject& zone = Make("zone", {0, 0, 0});
    auto& line = zone.AddComponent<BoxCollider>(physics, glm::vec3(0.0f), glm::vec3(3, 1, 1));
    line.SetTrigger(true);
    std::vector<SceneObject*> holders; // roots and the lanes under them
    for (int r = 0; r < 3; ++r) {
        SceneObject& root = Make("root", {uniform(-3, 3), 0, uniform(2, 6)});
        holders.push_back(&root);
        for (int l = 0; l < 2; ++l) {
            holders.push_back(&Make("lane", {uniform(-1, 1), 0, uniform(-1, 1)}, &root));
        }
    }
    std::vector<SphereCollider*> balls;
    for (int i = 0; i < 24; ++i) {
        SceneObject& card = Make("card", {uniform(-1, 1), 0, uniform(-1, 1)}, holders[pick(holders.size())]);
        balls.push_back(&card.AddComponent<SphereCollider>(physics, glm::vec3(0.0f), uniform(0.1f, 0.4f)));
    }

    // All start as not touching, so a volume that overlaps in the very first frame is expected to
    // be heard as an entry.
    std::vector<bool> touching(balls.size(), false);
    std::vector<std::size_t> heard(balls.size(), 0);
    std::size_t enters = 0;
    for (int frameIndex = 0; frameIndex < 600; ++frameIndex) {
        // Several changes may hit the same hierarchy before one step, so the world has to cope
        // with their combined effect and not just with one kind at a time.
        for (int change = 0; change < 3; ++change) {
            SceneObject& holder = *holders[pick(holders.size())];
            engine::Transform& at = holder.GetTransform();
            SphereCollider& ball = *balls[pick(balls.size())];
            switch (pick(9)) {
            case 0:
            case 1: // the common case: a hierarchy carried along
                // The z range leans to the negative side, by -0.05 on average, which draws the
                // roots from their start at z 2 to 6 towards the line.
                at.SetPosition(at.Position() + glm::vec3(uniform(-0.3f, 0.3f), 0, uniform(-0.4f, 0.3f)));
                break;
            case 2:
                at.SetLocalEulerAngles({0, uniform(0, 360), 0});
                break;
            case 3:
                at.SetLocalScale(glm::vec3(uniform(0.5f, 1.5f)));
                break;
            case 4:
                ball.GetTransform().SetLocalPosition({uniform(-1, 1), 0, uniform(-1, 1)});
                break;
            case 5:
                holder.SetActive(!holder.ActiveSelf());
                break;
            case 6:
                ball.SetEnabled(!ball.Enabled());
                break;
            case 7:
                ball.SetRadius(uniform(0.1f, 0.6f));
                break;
            case 8:
                // One time in four the card becomes a root, otherwise it goes under the chosen
                // holder. Cards are never holders themselves, so this cannot make a loop in the
                // hierarchy.
                ball.GetTransform().SetParent(pick(4) == 0 ? nullptr : &holder.GetTransform(), pick(2) == 0);
                break;
            }
        }
        scene.Step(frame);
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // The expected state is worked out from the volumes as they stand after the step,
            // without relying on remembered entries. Only the ball is asked whether it takes part,
            // since nothing here ever switches the zone off. The line is the only trigger, so
            // balls touching each other add no events.
            const bool now = balls[i]->TakesPart() && engine::Overlaps(line, *balls[i]);
            if (now && !touching[i]) {
                ++heard[i];
                ++enters;
            }
            // Updated on leaving too, and a volume switched off counts as having left, so coming
            // back is expected as a new entry.
            touching[i] = now;
            EXPECT_EQ(balls[i]->Object().GetComponent<EnterLog>()->entries.size(), heard[i])
                << "volume " << i << " at frame " << frameIndex;
        }
        // The zone hears the entries of all balls together. A mismatch ends the test at the first
        // wrong frame, as every later count would be off as well.
        ASSERT_EQ(Entries(zone), enters) << "frame " << frameIndex;
    }
    EXPECT_GE(enters, 20u); // the scene really kept bringing volumes to the line
}

TEST_F(TriggerTest, VolumesOnOneObjectDoNotTriggerEachOther) {
    SceneObject& piece = Make("piece", {0, 0, 0});
    // Both volumes are centred on the same object and one is a trigger, so they would qualify as a
    // pair if they did not share their object.
    piece.AddComponent<SphereCollider>(physics).SetTrigger(true);
    piece.AddComponent<BoxCollider>(physics);
    scene.Step(frame);
    EXPECT_EQ(Entries(piece), 0u);
}

TEST_F(TriggerTest, AVolumeDestroyedInsideLeavesNothingBehind) {
    SceneObject& zone = Make("zone", {0, 0, 0});
    zone.AddComponent<BoxCollider>(physics, glm::vec3(0.0f), glm::vec3(4.0f)).SetTrigger(true);
    SceneObject& first = Make("first", {0, 0, 0});
    first.AddComponent<SphereCollider>(physics);
    scene.Step(frame);
    scene.Destroy(first);
    scene.Step(frame); // freed at the end of this frame
    EXPECT_EQ(Entries(zone), 1u);

    // Nothing of the freed volume is read again; a new volume inside is a new entry.
    SceneObject& second = Make("second", {0, 0, 0});
    // The new volume stands where the freed one stood and may even be given its old address, yet
    // it has to count as a newcomer: the zone's log goes from 1 to 2.
    second.AddComponent<SphereCollider>(physics);
    scene.Step(frame);
    EXPECT_EQ(Entries(zone), 2u);
    EXPECT_EQ(Entries(second), 1u);
}

} // namespace
