// The frontend in a real window: the demo scene drawn under Xvfb (started here when no display
// is set), read back pixel by pixel, clicked through SDL's own event queue, and saved to a PNG
// that ImageMagick reads back. Without Xvfb the window tests are skipped with a message.
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "frontend/sdl/EventTranslator.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/sdl/demo/DemoScene.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using frontend::Canvas2D;

using testsupport::XServer;

XServer server;

glm::vec3 Rgb(const Canvas2D& picture, glm::vec2 screen) {
    // Screen points count up from the bottom; picture rows count down from the top.
    const int x = static_cast<int>(screen.x);
    const int y = picture.Height() - 1 - static_cast<int>(screen.y);
    return glm::vec3(glm::vec4(picture.Pixel(x, y))) / 255.0f;
}

class DemoWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { why_ = server.Start(); }
    static void TearDownTestSuite() { server.Stop(); }

    void SetUp() override {
        if (!why_.empty()) {
            GTEST_SKIP() << why_;
        }
        options.vsync = false;
        options.fixedStep = 1.0f / 60.0f;
        frontend::RegisterDemoAssets(window.Pictures(), window.Meshes());
        ASSERT_TRUE(window.Open(options));
        demo = frontend::BuildDemoScene();
    }

    // One frame as the runner makes it, read back before it is shown.
    Canvas2D Frame() {
        EXPECT_TRUE(window.HandleEvents(demo->scene));
        demo->scene.Step(1.0f / 60.0f);
        window.Draw(demo->scene);
        Canvas2D picture = window.ReadPixels();
        window.Present();
        return picture;
    }

    // Pushes a left-button event at a screen point through SDL's queue.
    void Click(Uint32 type, glm::vec2 screen) {
        const glm::ivec2 points = window.GetWindow().WindowSize();
        const glm::vec2 scale = glm::vec2(window.GetWindow().DrawableSize()) / glm::vec2(points);
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(screen.x / scale.x);
        event.button.y = static_cast<Sint32>(static_cast<float>(points.y) - screen.y / scale.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static inline std::string why_;
    frontend::FrontendOptions options;
    frontend::Frontend window;
    std::unique_ptr<frontend::DemoScene> demo;
};

TEST_F(DemoWindow, DrawsTheWorldAndTheInterfaceAndClicksTheButton) {
    Canvas2D picture;
    for (int frame = 0; frame < 8; ++frame) {
        picture = Frame();
    }
    const glm::ivec2 drawable = window.GetWindow().DrawableSize();
    ASSERT_EQ(picture.Width(), drawable.x);
    ASSERT_EQ(picture.Height(), drawable.y);
    EXPECT_EQ(demo->input->ScreenSize(), drawable) << "the input system knows the drawable size";
    EXPECT_EQ(demo->camera->PixelWidth(), drawable.x) << "and the camera draws at it";

    // Nothing is drawn in the top corners: the clear colour.
    const glm::vec3 clear(options.clearColor);
    const glm::vec2 top(drawable);
    for (const glm::vec2 corner : {glm::vec2(4.0f, top.y - 5.0f), glm::vec2(top.x - 5.0f, top.y - 5.0f)}) {
        const glm::vec3 seen = Rgb(picture, corner);
        EXPECT_LT(glm::distance(seen, clear), 0.02f) << seen.r << " " << seen.g << " " << seen.b;
    }

    // The red slab's face, where the camera sees its middle, is red and lit (not flat dark).
    const glm::vec3 slabTop = demo->redSlab->GetTransform().TransformPoint({0.0f, 0.04f, 0.0f});
    const glm::vec3 onScreen = demo->camera->WorldToScreenPoint(slabTop);
    ASSERT_GT(onScreen.z, 0.0f);
    const glm::vec3 red = Rgb(picture, glm::vec2(onScreen));
    EXPECT_GT(red.r, 0.6f);
    EXPECT_LT(red.g, 0.3f);
    EXPECT_LT(red.b, 0.3f);
    EXPECT_NEAR(red.g / red.r, frontend::demoRed.g / frontend::demoRed.r, 0.05f) << "the slab's own hue";

    // The button: its blue fills it, and the white "Play" is written on it.
    const engine::Rect button = demo->button->GetComponent<engine::RectTransform>()->ScreenRect();
    int blue = 0;
    int white = 0;
    for (float y = button.min.y + 2.0f; y < button.max.y - 2.0f; y += 1.0f) {
        for (float x = button.min.x + 2.0f; x < button.max.x - 2.0f; x += 1.0f) {
            const glm::vec3 seen = Rgb(picture, {x, y});
            blue += glm::distance(seen, frontend::demoButtonBlue) < 0.05f;
            white += seen.r > 0.9f && seen.g > 0.9f && seen.b > 0.9f;
        }
    }
    const float area = button.Size().x * button.Size().y;
    EXPECT_GT(static_cast<float>(blue), area * 0.5f);
    EXPECT_GT(white, 150) << "text pixels on the button";

    // Pressing darkens the button; releasing over it clicks it and brings its colour back.
    const glm::vec2 onButton(button.min.x + 24.0f, button.Center().y);
    const glm::vec3 before = Rgb(picture, onButton);
    Click(SDL_MOUSEBUTTONDOWN, onButton);
    const glm::vec3 pressed = Rgb(Frame(), onButton);
    EXPECT_LT(pressed.b, before.b * 0.8f);
    EXPECT_EQ(demo->clicks, 0);
    Click(SDL_MOUSEBUTTONUP, onButton);
    const glm::vec3 released = Rgb(Frame(), onButton);
    EXPECT_EQ(demo->clicks, 1);
    EXPECT_LT(glm::distance(released, before), 0.01f);
}

TEST_F(DemoWindow, AScreenshotHoldsWhatWasDrawn) {
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    ASSERT_TRUE(window.HandleEvents(demo->scene));
    demo->scene.Step(1.0f / 60.0f);
    window.Draw(demo->scene);
    const Canvas2D drawn = window.ReadPixels();
    engine::testing::TempFolder folder;
    const std::string path = (folder.Path() / "demo.png").string();
    ASSERT_TRUE(window.SaveScreenshot(path));

    const std::string command = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
    std::string rgb;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            rgb.append(buffer, got);
        }
        pclose(pipe);
    }
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(drawn.Width() * drawn.Height() * 3));
    int differing = 0;
    for (std::size_t i = 0, at = 0; i < drawn.Bytes().size(); i += 4, at += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            differing += static_cast<std::uint8_t>(rgb[at + c]) != drawn.Bytes()[i + c];
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(Window, NoDisplayIsAClearErrorAndNothingStaysOpen) {
    const char* previous = std::getenv("DISPLAY");
    const std::optional<std::string> saved =
        previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    setenv("DISPLAY", ":8191", 1); // no server there
    setenv("SDL_VIDEODRIVER", "x11", 1);
    engine::LogCapture log;
    frontend::Frontend window;
    frontend::FrontendOptions options;
    EXPECT_FALSE(window.Open(options));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.GetWindow().IsOpen());
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries().back().text.rfind("Cannot open a window: no display is available", 0), 0u)
        << log.Entries().back().text;
    engine::Scene scene;
    EXPECT_FALSE(window.Run(scene)) << "nothing to run in";
    unsetenv("SDL_VIDEODRIVER");
    if (saved) {
        setenv("DISPLAY", saved->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

} // namespace
