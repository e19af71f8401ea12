// The browser's input events reach the game as the desktop's do: the same fingers, the same
// pixels of the drawing buffer, the same keys.

#include "frontend/web/BrowserInput.h"

#include "engine/input/InputSystem.h"
#include "engine/input/InterfaceLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Key;
using engine::PointerPhase;
using frontend::web::BrowserInput;
using frontend::web::CanvasMetrics;
using frontend::web::TouchPoint;
using frontend::web::WheelUnit;

// A phone held upright: 360 x 640 CSS pixels drawn at a device pixel ratio of 3.
const CanvasMetrics phone{{360.0f, 640.0f}, {1080, 1920}};

TEST(CanvasToScreen, CssPixelCentresFlipToABottomLeftOriginAndScaleToTheBuffer) {
    EXPECT_EQ(frontend::web::CanvasToScreen({0.0f, 0.0f}, phone), glm::vec2(1.5f, 1918.5f));
    EXPECT_EQ(frontend::web::CanvasToScreen({359.0f, 639.0f}, phone), glm::vec2(1078.5f, 1.5f));
    // A canvas stretched unevenly (the buffer not yet resized) still maps its corners to its own.
    const CanvasMetrics stretched{{200.0f, 100.0f}, {100, 100}};
    EXPECT_EQ(frontend::web::CanvasToScreen({99.5f, 49.5f}, stretched), glm::vec2(50.0f, 50.0f));
    // A canvas the page has not laid out yet (no size) divides by nothing.
    const glm::vec2 unlaid = frontend::web::CanvasToScreen({0.0f, 0.0f}, CanvasMetrics{{0.0f, 0.0f}, {1, 1}});
    EXPECT_EQ(unlaid, glm::vec2(0.5f, 0.5f));
}

TEST(KeyFromDom, TheKeysTheGameUsesAndNothingElse) {
    const struct {
        const char* dom;
        Key key;
    } cases[] = {
        {"a", Key::A},
        {"Z", Key::Z},
        {"0", Key::Digit0},
        {"9", Key::Digit9},
        {"Enter", Key::Return},
        {"Escape", Key::Escape},
        {"Esc", Key::Escape},
        {" ", Key::Space},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"Right", Key::Right},
        {"Shift", Key::Unknown},
        {"F5", Key::Unknown},
        {"é", Key::Unknown},
        {"-", Key::Unknown},
        {"", Key::Unknown},
        {"Dead", Key::Unknown},
        {"Enterprise", Key::Unknown},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(frontend::web::KeyFromDom(each.dom), each.key) << '"' << each.dom << '"';
    }
}

class Recorder final : public engine::InterfaceLayer {
public:
    bool IsOverInterface(glm::vec2) const override { return false; }
    void OnPointerEvent(const engine::PointerEvent& event) override { events.push_back(event); }
    std::vector<engine::PointerEvent> events;
};

class BrowserInputTest : public ::testing::Test {
protected:
    BrowserInputTest() {
        input.SetInterfaceLayer(&recorder);
        browser.SetMetrics(phone);
    }

    // The pointer events of one frame.
    std::vector<engine::PointerEvent> Frame() {
        recorder.events.clear();
        scene.Step(1.0f / 60.0f);
        return recorder.events;
    }

    engine::Scene scene;
    engine::InputSystem& input = scene.AddSystem<engine::InputSystem>();
    Recorder recorder;
    BrowserInput browser{input};
};

TEST_F(BrowserInputTest, TheMainMouseButtonIsFingerZero) {
    browser.MouseDown(0, {100.0f, 200.0f});
    browser.MouseMove({110.0f, 190.0f});
    browser.MouseDown(2, {5.0f, 5.0f}); // the right button is not a finger
    std::vector<engine::PointerEvent> events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].finger, 0);
    EXPECT_EQ(events[0].position, glm::vec2(301.5f, 1318.5f));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_TRUE(input.IsPointerHeld());

    browser.MouseUp(2, {5.0f, 5.0f});
    browser.MouseUp(0, {110.0f, 190.0f});
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);
    EXPECT_EQ(events[0].position, glm::vec2(331.5f, 1348.5f));
    EXPECT_FALSE(input.IsPointerHeld());
}

TEST_F(BrowserInputTest, EachTouchGetsAFingerOfItsOwnUntilItLifts) {
    // Two thumbs at once, in one touchstart, then one of them slides.
    const TouchPoint both[] = {{7001, {90.0f, 160.0f}}, {42, {180.0f, 320.0f}}};
    browser.TouchesStarted(both);
    const TouchPoint slide[] = {{7001, {180.0f, 480.0f}}};
    browser.TouchesMoved(slide);
    std::vector<engine::PointerEvent> events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_EQ(events[0].position, glm::vec2(271.5f, 1438.5f));
    EXPECT_EQ(events[1].finger, 2);
    EXPECT_EQ(events[2].finger, 1) << "a touch keeps its finger while it moves";
    EXPECT_EQ(events[2].phase, PointerPhase::Move);

    browser.TouchesEnded(slide);
    const TouchPoint third[] = {{9, {10.0f, 10.0f}}};
    browser.TouchesStarted(third);
    const TouchPoint stranger[] = {{555, {10.0f, 10.0f}}}; // began before the page listened
    browser.TouchesMoved(stranger);
    browser.TouchesEnded(stranger);
    events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_EQ(events[1].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].finger, 1) << "a lifted finger's number is free again";

    // A cancelled touch (the browser took the gesture) lifts its finger too.
    const TouchPoint cancelled[] = {{42, {180.0f, 320.0f}}, {9, {10.0f, 10.0f}}};
    browser.TouchesEnded(cancelled);
    events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].finger, 2);
    EXPECT_EQ(events[1].finger, 1);
    EXPECT_EQ(events[1].phase, PointerPhase::Up);
}

TEST_F(BrowserInputTest, TheWheelTurnsInNotchesWhereTheMouseIs) {
    browser.Wheel({100.0f, 200.0f}, 100.0, WheelUnit::Pixels); // one notch scrolling down the page
    browser.Wheel({100.0f, 200.0f}, -6.0, WheelUnit::Lines);
    browser.Wheel({100.0f, 200.0f}, 0.0, WheelUnit::Pixels); // a sideways scroll
    browser.Wheel({100.0f, 200.0f}, 1.0, WheelUnit::Pages);
    const std::vector<engine::PointerEvent> events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Wheel);
    EXPECT_EQ(events[0].position, glm::vec2(301.5f, 1318.5f));
    EXPECT_FLOAT_EQ(events[0].wheelNotches, -1.0f);
    EXPECT_FLOAT_EQ(events[1].wheelNotches, 2.0f);
    EXPECT_FLOAT_EQ(events[2].wheelNotches, -1.0f);
}

TEST_F(BrowserInputTest, KeysReachTheGameOnceAndOnlyKnownKeysAreClaimed) {
    EXPECT_TRUE(browser.KeyDown("Escape", false));
    EXPECT_FALSE(browser.KeyDown("Shift", false));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(browser.KeyDown("Escape", true)); // auto-repeat: claimed, not pressed again
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_TRUE(browser.KeyUp("Escape"));
    EXPECT_FALSE(browser.KeyUp("Meta"));
    Frame();
    EXPECT_FALSE(input.GetKey(Key::Escape));
}

} // namespace
