// The input queue on a headless scene: keys held and pressed this frame, finger-down reports
// with the interface's cover where the finger went down and where it is now, and the order in
// which the interface and the listeners hear of the pointer.
#include "engine/input/InputSystem.h"

#include "engine/input/InterfaceLayer.h"
#include "engine/input/Key.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Finger;
using engine::InputSystem;
using engine::Key;
using engine::PointerEvent;
using engine::PointerPhase;
using ::testing::ElementsAre;

namespace {

// Step length passed to Scene::Step. The tests count steps, not seconds, so no expectation depends
// on this value.
constexpr float frame = 1.0f / 60.0f;

// An interface that covers one rectangle of the screen and writes down every event it hears.
class PanelLayer final : public engine::InterfaceLayer {
public:
    // Keeps a reference, not a copy, so the vector has to outlive the layer.
    explicit PanelLayer(std::vector<std::string>& heard) : heard_(heard) {}

    // Half-open on both axes: 100 is covered and 500 is not. The tests use (300, 300) as a covered
    // point and (800, 1500) as an uncovered one.
    bool IsOverInterface(glm::vec2 point) const override {
        return point.x >= 100.0f && point.x < 500.0f && point.y >= 100.0f && point.y < 500.0f;
    }
    void OnPointerEvent(const PointerEvent& event) override {
        // Indexed by the numeric value of the phase, so the order has to match PointerPhase, and a
        // phase added there needs a name here.
        static constexpr const char* names[] = {"down", "move", "up", "wheel"};
        heard_.push_back(fmt::format("layer {0} {1}", names[static_cast<int>(event.phase)], event.finger));
    }

private:
    std::vector<std::string>& heard_;
};

// Writes down, in each Update, what the input system says about two keys.
class KeyProbe final : public engine::Behaviour {
public:
    // One entry per Update, so the position in the vector tells which step produced it.
    std::vector<std::string> frames;

protected:
    // Return gives "down " and "held " separately, so a press that is already over can be told
    // from one that lasts. O is never pressed in these tests; its mark would show that one key's
    // state had leaked into another's.
    void Update() override {
        const auto* input = GetScene().GetSystem<InputSystem>();
        std::string seen;
        seen += input->GetKeyDown(Key::Return) ? "down " : "";
        seen += input->GetKey(Key::Return) ? "held " : "";
        seen += input->GetKeyDown(Key::O) || input->GetKey(Key::O) ? "O " : "";
        frames.push_back(seen);
    }
};

// Member order matters: input comes from scene and panel binds to heard, so scene and heard must
// be declared first. The panel hears nothing until a test passes it to SetInterfaceLayer.
class InputSystemTest : public ::testing::Test {
protected:
    engine::Scene scene;
    InputSystem& input = scene.AddSystem<InputSystem>();
    std::vector<std::string> heard;
    PanelLayer panel{heard};
};

TEST_F(InputSystemTest, KeyDownIsTrueOnlyInTheFrameThatProcessedThePress) {
    auto& probe = scene.CreateObject("probe").AddComponent<KeyProbe>();
    scene.Step(frame); // the probe's first update

    input.QueueKeyDown(Key::Return);
    scene.Step(frame);
    input.QueueKeyDown(Key::Return); // auto-repeat of a held key is no new press
    scene.Step(frame);
    input.QueueKeyUp(Key::Return);
    scene.Step(frame);
    input.QueueKeyDown(Key::Return); // pressed and released between two frames
    input.QueueKeyUp(Key::Return);
    scene.Step(frame);
    scene.Step(frame);

    // One entry for each of the six steps. The fifth is "down " without "held ": the release in
    // the same queue ends the hold but does not erase the press.
    EXPECT_THAT(probe.frames, ElementsAre("", "down held ", "held ", "", "down ", ""));
}

TEST_F(InputSystemTest, KeysForCharacters) {
    const struct {
        char character;
        Key key;
    } cases[] = {{'a', Key::A},      {'o', Key::O},      {'O', Key::O},       {'Z', Key::Z},
                 {'0', Key::Digit0}, {'9', Key::Digit9}, {'?', Key::Unknown}, {' ', Key::Unknown}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::KeyForCharacter(c.character), c.key) << c.character;
    }
}

// Each case queues the press and what follows it before a single step, so the one report carries
// both ends: startPosition from the press and screenPosition from the last event.
TEST_F(InputSystemTest, FingerDownReportsTheCoverWhereItStartedAndWhereItIsNow) {
    input.SetInterfaceLayer(&panel);
    const glm::vec2 onPanel{300.0f, 300.0f};
    const glm::vec2 offPanel{800.0f, 1500.0f};
    const struct {
        const char* name;
        glm::vec2 down;
        PointerPhase then;
        glm::vec2 to;
        bool startedOver;
        bool isOver;
    } cases[] = {
        {"stays on the panel", onPanel, PointerPhase::Move, onPanel, true, true},
        {"moves off the panel", onPanel, PointerPhase::Move, offPanel, true, false},
        {"moves onto the panel", offPanel, PointerPhase::Move, onPanel, false, true},
        {"stays off the panel", offPanel, PointerPhase::Move, offPanel, false, false},
        {"lifted off the panel", onPanel, PointerPhase::Up, offPanel, true, false},
    };
    // All cases share one input system, so each ends with the finger lifted and its listener
    // removed. The listener captures the local reports by reference and must not stay registered
    // past the iteration.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Finger> reports;
        const auto id = input.AddFingerDownListener([&](const Finger& finger) { reports.push_back(finger); });
        input.QueuePointerDown(3, c.down);
        if (c.then == PointerPhase::Move) {
            input.QueuePointerMove(3, c.to);
        } else {
            input.QueuePointerUp(3, c.to);
        }
        scene.Step(frame);
        input.QueuePointerMove(3, c.down); // later frames report nothing more
        input.QueuePointerUp(3, c.down);
        scene.Step(frame);
        input.RemoveFingerDownListener(id);

        // ASSERT stops the test here if there is no report, because the lines below read
        // reports[0].
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].index, 3);
        EXPECT_EQ(reports[0].startPosition, c.down);
        EXPECT_EQ(reports[0].screenPosition, c.to);
        EXPECT_EQ(reports[0].startedOverInterface, c.startedOver);
        EXPECT_EQ(reports[0].isOverInterface, c.isOver);
    }
}

TEST_F(InputSystemTest, TheInterfaceHearsEventsInQueueOrderBeforeFingerDownListeners) {
    input.SetInterfaceLayer(&panel);
    // The first step makes two reports, for fingers 1 and 0. Without this flag each would queue
    // another press of finger 7, and so would the report of finger 7 itself.
    bool queuedFromListener = false;
    input.AddFingerDownListener([&](const Finger& finger) {
        heard.push_back(fmt::format("finger {0}", finger.index));
        if (!queuedFromListener) {
            queuedFromListener = true;
            input.QueuePointerDown(7, {1.0f, 1.0f}); // waits for the next frame
        }
    });
    input.QueuePointerDown(1, {10.0f, 10.0f});
    input.QueuePointerMove(1, {20.0f, 20.0f});
    input.QueueKeyDown(Key::Escape);
    input.QueuePointerDown(0, {30.0f, 30.0f});
    input.QueuePointerUp(1, {40.0f, 40.0f});
    input.QueueWheel({50.0f, 50.0f}, 1.0f);
    scene.Step(frame);
    // Finger 1 is reported although it was lifted before the listeners ran. Reports follow the
    // order of the presses, 1 then 0, not the finger index. The Escape press leaves no entry with
    // the layer.
    EXPECT_THAT(heard, ElementsAre("layer down 1", "layer move 1", "layer down 0", "layer up 1",
                                   "layer wheel 0", "finger 1", "finger 0"));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));

    heard.clear();
    scene.Step(frame);
    EXPECT_THAT(heard, ElementsAre("layer down 7", "finger 7"));
}

TEST_F(InputSystemTest, KeyListenersHearEachNewPressInOrderAfterTheFingersPausedOrNot) {
    input.AddFingerDownListener(
        [&](const Finger& finger) { heard.push_back(fmt::format("finger {0}", finger.index)); });
    const engine::ListenerId keys = input.AddKeyDownListener([&](Key key) {
        heard.push_back(key == Key::P ? "key P" : key == Key::Escape ? "key Escape" : "key other");
    });
    // P is queued ahead of the finger, yet the finger is heard first: the kinds of listener run
    // one after the other, and queue order counts only within a kind.
    input.QueueKeyDown(Key::P);
    input.QueuePointerDown(0, {1.0f, 1.0f});
    input.QueueKeyDown(Key::Escape);
    input.QueueKeyDown(Key::P); // held: auto-repeat
    scene.Step(frame);
    EXPECT_THAT(heard, ElementsAre("finger 0", "key P", "key Escape"));

    heard.clear();
    scene.SetPaused(true);
    // P is still held from the first step, so without this release the next press would count as
    // auto-repeat and go unheard.
    input.QueueKeyUp(Key::P);
    input.QueueKeyDown(Key::P);
    scene.Step(frame);
    EXPECT_THAT(heard, ElementsAre("key P")) << "a paused scene still hears keys";

    heard.clear();
    EXPECT_TRUE(input.RemoveKeyDownListener(keys));
    input.QueueKeyDown(Key::A);
    scene.Step(frame);
    EXPECT_THAT(heard, ::testing::IsEmpty());
}

TEST_F(InputSystemTest, ARemovedListenerIsNotCalledEvenWithinTheSameReport) {
    std::vector<std::string> calls;
    // Declared before the first listener so that its lambda can capture it by reference; the real
    // id is assigned before the step that reads it.
    engine::ListenerId second = 0;
    input.AddFingerDownListener([&](const Finger&) {
        calls.push_back("first");
        // Changes the set of listeners while a report is being delivered. The second must be
        // skipped without the third being lost.
        input.RemoveFingerDownListener(second);
    });
    second = input.AddFingerDownListener([&](const Finger&) { calls.push_back("second"); });
    input.AddFingerDownListener([&](const Finger&) { calls.push_back("third"); });

    input.QueuePointerDown(0, {1.0f, 1.0f});
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    EXPECT_FALSE(input.RemoveFingerDownListener(second));
}

// Finger 0 doubles as the mouse. The press of finger 2 at (900, 900) comes last in the queue and
// still does not change the pointer position.
TEST_F(InputSystemTest, ThePointerIsTheMouseAndTouchesLeaveItAlone) {
    input.QueuePointerDown(0, {5.0f, 6.0f});
    input.QueuePointerMove(0, {7.0f, 8.0f});
    input.QueuePointerDown(2, {900.0f, 900.0f});
    scene.Step(frame);
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(7.0f, 8.0f));

    input.QueuePointerUp(0, {9.0f, 10.0f});
    // Moves after the release still update the position, while IsPointerHeld stays false.
    input.QueuePointerMove(0, {11.0f, 12.0f}); // hovering
    scene.Step(frame);
    EXPECT_FALSE(input.IsPointerHeld());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(11.0f, 12.0f));
}

TEST_F(InputSystemTest, AnEmptyScreenSizeIsRefused) {
    engine::LogCapture log;
    EXPECT_TRUE(input.SetScreenSize({720, 1280}));
    // One zero side is enough for a refusal, and the size accepted before stays in force. The
    // count of exactly one warning also shows that the valid call logged none.
    EXPECT_FALSE(input.SetScreenSize({0, 1280}));
    EXPECT_EQ(input.ScreenSize(), glm::ivec2(720, 1280));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

} // namespace
