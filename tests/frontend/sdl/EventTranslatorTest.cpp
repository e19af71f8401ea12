// SDL events as the engine's input sees them: the mouse as finger 0 and touches as fingers of
// their own, positions flipped to a bottom-left origin and scaled to the drawable's pixels,
// wheel notches, keys, and what the frame loop itself acts on (quit, focus, size).
#include "frontend/sdl/EventTranslator.h"

#include "engine/input/InputSystem.h"
#include "engine/input/InterfaceLayer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Key;
using engine::PointerPhase;
using frontend::WindowMetrics;

// Half-size window points on a double-density drawable, as on a high-DPI phone screen.
constexpr WindowMetrics highDpi{{540, 960}, {1080, 1920}};

TEST(WindowToScreen, PixelCentresFlipToABottomLeftOriginAndScaleToTheDrawable) {
    struct Case {
        WindowMetrics metrics;
        glm::vec2 window;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {highDpi, {0.0f, 0.0f}, {1.0f, 1919.0f}},     // top-left point: the top-left 2 x 2 pixels
        {highDpi, {539.0f, 959.0f}, {1079.0f, 1.0f}}, // bottom-right point
        {highDpi, {100.0f, 200.0f}, {201.0f, 1519.0f}},
        {{{540, 960}, {540, 960}}, {10.0f, 20.0f}, {10.5f, 939.5f}},
    };
    for (const Case& c : cases) {
        // Half a point is added to reach the pixel's centre, then the result is scaled and
        // flipped. For (100, 200) at double density that is 100.5 * 2 = 201 across and 1920 -
        // 200.5 * 2 = 1519 up.
        EXPECT_EQ(frontend::WindowToScreen(c.window, c.metrics), c.screen)
            << c.window.x << ", " << c.window.y;
    }
    // Touches come as fractions of the window and get no half-pixel shift: 0.25 * 1080 = 270
    // across and (1 - 0.25) * 1920 = 1440 up.
    EXPECT_EQ(frontend::TouchToScreen({0.25f, 0.25f}, highDpi), glm::vec2(270.0f, 1440.0f));
    EXPECT_EQ(frontend::TouchToScreen({0.0f, 1.0f}, highDpi), glm::vec2(0.0f, 0.0f));
}

TEST(KeyFromSdl, TheKeysTheGameUsesAndNothingElse) {
    // Several SDL keys may share one engine key, as Return and the keypad's Enter do, so the
    // mapping cannot be turned round. Keys without a match give Unknown.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_o, Key::O},
        {SDLK_a, Key::A},           {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},      {SDLK_9, Key::Digit9},
        {SDLK_KP_5, Key::Digit5},   {SDLK_KP_0, Key::Digit0},
        {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::Left},
        {SDLK_F1, Key::Unknown},    {SDLK_LSHIFT, Key::Unknown},
    };
    for (const auto& [sdl, key] : cases) {
        EXPECT_EQ(frontend::KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl);
    }
}

// Records every pointer event the input system hands to the interface.
class Recorder final : public engine::InterfaceLayer {
public:
    bool IsOverInterface(glm::vec2) const override { return false; }
    // Stores a copy, so the events can still be read after the input system has finished its step.
    void OnPointerEvent(const engine::PointerEvent& event) override { events.push_back(event); }
    std::vector<engine::PointerEvent> events;
};

class EventTranslatorTest : public ::testing::Test {
protected:
    EventTranslatorTest() {
        input.SetInterfaceLayer(&recorder);
        translator.SetMetrics(highDpi);
    }

    // SDL_Event is a union, so only the member belonging to the event's type is filled in, after
    // the whole has been zeroed. The last argument lets a test pose as the mouse that SDL makes up
    // for touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // Positions are fractions of the window from 0 to 1, counted from the top, not points as for
    // the mouse.
    static SDL_Event Touch(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // The pointer events of one frame.
    std::vector<engine::PointerEvent> Frame() {
        // Cleared before the step, so the result holds this frame's events alone. It is returned
        // by value, so a later frame cannot change what a test has already taken.
        recorder.events.clear();
        scene.Step(1.0f / 60.0f);
        return recorder.events;
    }

    // The order of these members matters: input is created by the scene, and the translator takes
    // the address of input, so each must be declared after the one it needs.
    engine::Scene scene;
    engine::InputSystem& input = scene.AddSystem<engine::InputSystem>();
    Recorder recorder;
    frontend::EventTranslator translator{&input};
};

TEST_F(EventTranslatorTest, TheLeftButtonIsFingerZeroInDrawablePixels) {
    translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 110;
    motion.motion.y = 190;
    translator.Translate(motion);
    translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT)); // not a finger
    std::vector<engine::PointerEvent> events = Frame();
    // Three events went in and two come out, since the right button leaves no trace.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    EXPECT_EQ(events[0].finger, 0);
    EXPECT_EQ(events[0].position, glm::vec2(201.0f, 1519.0f));
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    // 110.5 * 2 = 221 across and 1920 - 190.5 * 2 = 1539 up: moving up in the window makes y
    // larger here.
    EXPECT_EQ(events[1].position, glm::vec2(221.0f, 1539.0f));
    EXPECT_TRUE(input.IsPointerHeld());

    translator.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 190));
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);
    EXPECT_FALSE(input.IsPointerHeld());

    // Made-up mouse events that SDL sends for a touch are left to the touch events.
    translator.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(EventTranslatorTest, EachTouchGetsAFingerOfItsOwnUntilItLifts) {
    // SDL's touch ids can be any number, so each is given a small finger number in order of
    // arrival: 7001 becomes 1 and 42 becomes 2. Number 0 stays with the mouse.
    translator.Translate(Touch(SDL_FINGERDOWN, 7001, 0.25f, 0.25f));
    translator.Translate(Touch(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    translator.Translate(Touch(SDL_FINGERMOTION, 7001, 0.5f, 0.75f));
    std::vector<engine::PointerEvent> events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_EQ(events[0].position, glm::vec2(270.0f, 1440.0f));
    EXPECT_EQ(events[1].finger, 2);
    EXPECT_EQ(events[2].finger, 1) << "a touch keeps its finger while it moves";
    EXPECT_EQ(events[2].position, glm::vec2(540.0f, 480.0f));

    translator.Translate(Touch(SDL_FINGERUP, 7001, 0.5f, 0.75f));
    // Touch 42 is still down and holds finger 2, so the newcomer takes the 1 that 7001 has just
    // given up.
    translator.Translate(Touch(SDL_FINGERDOWN, 9, 0.1f, 0.1f));
    translator.Translate(Touch(SDL_FINGERMOTION, 555, 0.1f, 0.1f));                // never went down here
    translator.Translate(Touch(SDL_FINGERDOWN, 3, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)); // the mouse as a touch
    events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Up);
    EXPECT_EQ(events[0].finger, 1);
    EXPECT_EQ(events[1].phase, PointerPhase::Down);
    EXPECT_EQ(events[1].finger, 1) << "a lifted finger's number is free again";
}

TEST_F(EventTranslatorTest, TheWheelTurnsInNotchesWhereTheMouseIs) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.y = 2;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 200;
    translator.Translate(wheel);
    // The same event is sent again with only the direction changed. SDL leaves the amount as it is
    // for a flipped wheel, so the sign has to be turned by the translator.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    translator.Translate(wheel);
    const std::vector<engine::PointerEvent> events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerPhase::Wheel);
    EXPECT_EQ(events[0].wheelNotches, 2.0f);
    EXPECT_EQ(events[0].position, glm::vec2(201.0f, 1519.0f));
    EXPECT_EQ(events[1].wheelNotches, -2.0f) << "a flipped wheel turns the other way";
}

TEST_F(EventTranslatorTest, KeysReachTheGameAndEscapeQuitsOnlyWhenItShould) {
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_o)).quit);
    translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_RETURN));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::O));
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    translator.Translate(KeyEvent(SDL_KEYUP, SDLK_o));
    Frame();
    // O is up while Return, pressed in the same frame, is still held: each key keeps its own state
    // from frame to frame.
    EXPECT_FALSE(input.GetKey(Key::O));
    EXPECT_TRUE(input.GetKey(Key::Return));

    EXPECT_TRUE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)).quit);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape)) << "the game hears Escape as well";
    // Released first, because otherwise Escape would still be held from before and the next press
    // would not count as a new one.
    translator.Translate(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    translator.SetEscapeQuits(false);
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)).quit);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
}

TEST_F(EventTranslatorTest, WindowEventsBecomeQuitFocusAndResize) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(translator.Translate(quit).quit);
    EXPECT_TRUE(translator.Translate(Window(SDL_WINDOWEVENT_CLOSE)).quit);
    // The focus answer is optional, with three states: gained, lost and no news. An empty optional
    // does not equal false, so this fails if the event is merely ignored.
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)).focus, false);
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).focus, true);
    EXPECT_TRUE(translator.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED)).resized);
    const auto shown = translator.Translate(Window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(shown.quit || shown.focus.has_value() || shown.resized);
    // Minimised or hidden, the window is away: the loss is told once, whichever comes first.
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_MINIMIZED)).focus, false);
    // The translator remembers that it has already told of the loss, so this event and the next
    // bring no news. That depends on the focus gained a few lines above, without which minimising
    // would have had nothing to report.
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)).focus.has_value());
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_HIDDEN)).focus.has_value());
    EXPECT_FALSE(translator.Translate(Window(SDL_WINDOWEVENT_RESTORED)).focus.has_value())
        << "back on the screen is not back in focus";
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED)).focus, true);
    // After a new gain the loss is told afresh, and hiding alone is enough for it.
    EXPECT_EQ(translator.Translate(Window(SDL_WINDOWEVENT_HIDDEN)).focus, false);

    // Without an input system the loop still hears what it needs.
    frontend::EventTranslator alone(nullptr);
    EXPECT_TRUE(alone.Translate(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)).quit);
    // No gain came before this, so a new translator must start out as focused for its first loss
    // to be told.
    EXPECT_EQ(alone.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST)).focus, false);
    // A mouse press has nowhere to go without an input system; it has to be dropped without
    // touching the null pointer.
    EXPECT_FALSE(alone.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1)).quit);
}

} // namespace
