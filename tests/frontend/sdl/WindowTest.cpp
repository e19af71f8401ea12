// The frontend in a real window: the demo scene drawn under Xvfb (started here when no display
// is set), read back pixel by pixel, clicked through SDL's own event queue, and saved to a PNG
// that ImageMagick reads back. Without Xvfb the window tests are skipped with a message.
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/media/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "frontend/gl/Renderer3D.h"
#include "frontend/gl/UiRenderer.h"
#include "frontend/sdl/EventTranslator.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/sdl/demo/DemoScene.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/SdlClick.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The colour channels of the picture that differ from the image file's, as ImageMagick reads
// it; -1 when the file does not hold a picture of the same size.
int ChannelsDifferingFromFile(const Canvas2D& picture, const std::string& path) {
    const std::string command = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
    const std::string rgb = testsupport::CommandOutput(command);
    if (rgb.size() != static_cast<std::size_t>(picture.Width() * picture.Height() * 3)) {
        return -1;
    }
    int differing = 0;
    for (std::size_t i = 0, at = 0; i < picture.Bytes().size(); i += 4, at += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            differing += static_cast<std::uint8_t>(rgb[at + c]) != picture.Bytes()[i + c];
        }
    }
    return differing;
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
        options.pictureCache.clear(); // the player's cache folder is not the tests' to fill
        Configure(options);
        frontend::RegisterDemoAssets(window.Pictures(), window.Meshes());
        ASSERT_TRUE(window.Open(options));
        demo = frontend::BuildDemoScene();
    }

    virtual void Configure(frontend::FrontendOptions& /*options*/) {}

    // One frame as the runner makes it, read back before it is shown.
    Canvas2D Frame() {
        EXPECT_TRUE(window.HandleEvents(demo->scene));
        demo->scene.Step(1.0f / 60.0f);
        window.Draw(demo->scene);
        Canvas2D picture = window.ReadPixels();
        window.Present();
        return picture;
    }

    void Click(Uint32 type, glm::vec2 screen) { testing_sdl::PushClick(window.GetWindow(), type, screen); }

    // A band of the interface across the whole width, from `bottom` to `top` of the window's
    // height, opaque green.
    engine::Image& AddBand(float bottom, float top) {
        engine::Transform* surface = demo->button->GetTransform().Parent();
        EXPECT_NE(surface, nullptr);
        engine::SceneObject& band = demo->scene.CreateObject("Band", surface);
        auto& rect = band.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, bottom}, {1.0f, top});
        rect.SetSizeOffset({0.0f, 0.0f});
        auto& image = band.AddComponent<engine::Image>();
        image.SetColor({0.1f, 0.8f, 0.3f, 1.0f});
        return image;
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

// The world is drawn through the camera handed over, not the first one in the tree; without one,
// through the first; through none while the handed-over camera's object is inactive.
TEST_F(DemoWindow, TheFirstFrameShowsNothingOfWhatTheWindowDrewToWarmTheDriverUp) {
    // Opening the window draws white quads into its bottom-left corner to have the driver compile
    // its shaders; the first frame shown must look there as the frames after it do (the floor,
    // which barely moves from one frame to the next).
    const Canvas2D first = Frame();
    const Canvas2D second = Frame();
    for (float y = 0.0f; y < 6.0f; y += 1.0f) {
        for (float x = 0.0f; x < 6.0f; x += 1.0f) {
            const glm::vec3 seen = Rgb(first, {x, y});
            EXPECT_LT(glm::distance(seen, Rgb(second, {x, y})), 0.1f) << x << "," << y << ": " << seen.r;
            EXPECT_LT(seen.r + seen.g + seen.b, 2.7f) << "not the warm-up's white";
        }
    }
}

TEST_F(DemoWindow, DrawsTheWorldThroughTheCameraItIsHanded) {
    // Far above the demo's world, beyond its far clip: it sees none of it.
    engine::SceneObject& away = demo->scene.CreateObject("Away Camera");
    away.GetTransform().SetLocalPosition({0.0f, 10000.0f, 0.0f});
    away.AddComponent<engine::Camera>().SetPerspective(50.0f, 0.3f, 100.0f);
    const auto slabSeen = [&] {
        const glm::vec3 slabTop = demo->redSlab->GetTransform().TransformPoint({0.0f, 0.04f, 0.0f});
        const glm::vec3 onScreen = demo->camera->WorldToScreenPoint(slabTop);
        return Rgb(Frame(), glm::vec2(onScreen)).r > 0.6f;
    };
    Frame();
    ASSERT_TRUE(slabSeen()) << "the first camera in the tree, the demo's own, sees the red slab";

    window.UseCamera(away.GetHandle(away.GetComponent<engine::Camera>()));
    EXPECT_FALSE(slabSeen()) << "the handed-over camera draws";
    window.UseCamera({});
    EXPECT_TRUE(slabSeen()) << "without one, the first camera draws again";

    window.UseCamera(demo->camera->Object().GetHandle(demo->camera));
    EXPECT_TRUE(slabSeen());
    demo->camera->Object().SetActive(false);
    EXPECT_FALSE(slabSeen()) << "an inactive camera draws nothing, and no other draws instead";
    window.UseCamera({});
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

    EXPECT_EQ(ChannelsDifferingFromFile(drawn, path), 0);
}

// Copies of one mesh in one picture are drawn together, and each still shows where it stands in
// its own colour.
TEST_F(DemoWindow, CopiesOfAMeshDrawnTogetherEachShowWhereTheyStandInTheirOwnColour) {
    const glm::vec3 colours[] = {
        {0.9f, 0.1f, 0.1f}, {0.1f, 0.9f, 0.1f}, {0.1f, 0.1f, 0.9f}, {0.9f, 0.9f, 0.1f}};
    std::vector<engine::SceneObject*> copies;
    for (std::size_t at = 0; at < 4; ++at) {
        engine::SceneObject& copy = demo->scene.CreateObject("Copy");
        copy.GetTransform().SetPosition({-1.5f + static_cast<float>(at), 2.2f, 1.0f});
        copy.GetTransform().SetLocalScale(glm::vec3(0.35f));
        copy.AddComponent<engine::Renderer>("box", "white").SetColor(glm::vec4(colours[at], 1.0f));
        copies.push_back(&copy);
    }
    const Canvas2D picture = Frame();
    const frontend::Renderer3D& world = window.World();
    EXPECT_LT(world.DrawCalls(), world.DrawnMeshes()) << "some copies shared a draw";
    for (std::size_t at = 0; at < 4; ++at) {
        const glm::vec3 onScreen = demo->camera->WorldToScreenPoint(copies[at]->GetTransform().Position());
        ASSERT_GT(onScreen.z, 0.0f);
        const glm::vec3 seen = Rgb(picture, glm::vec2(onScreen));
        const glm::vec3 lit = seen / std::max({seen.r, seen.g, seen.b, 1e-3f});
        EXPECT_LT(glm::distance(lit, colours[at] / std::max({colours[at].r, colours[at].g, colours[at].b})),
                  0.1f)
            << "copy " << at << " shows " << seen.r << " " << seen.g << " " << seen.b;
    }
}

// The window's own loop, which works out each frame while the driver draws the one before: the
// scene steps once a frame, the screenshot shows the scene as its last step left it, and a quit
// asked for during a frame ends the run once that frame is shown.
class RunningWindow : public DemoWindow {
protected:
    void Configure(frontend::FrontendOptions& chosen) override {
        chosen.frames = 7;
        chosen.screenshotPath = (folder.Path() / "last.png").string();
    }
    engine::testing::TempFolder folder;
};

TEST_F(RunningWindow, StepsOnceAFrameAndItsScreenshotShowsTheLastStep) {
    int calls = 0;
    ASSERT_TRUE(window.Run(demo->scene, [&] {
        ++calls;
        EXPECT_EQ(demo->scene.Clock().frameCount, static_cast<std::uint64_t>(calls - 1))
            << "each call comes before its frame's step";
    }));
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(demo->scene.Clock().frameCount, 7u);
    EXPECT_EQ(window.Stats().frames, 7);

    // The same moment drawn again, unstepped, is the screenshot.
    window.Draw(demo->scene);
    const Canvas2D again = window.ReadPixels();
    window.Present();
    EXPECT_EQ(ChannelsDifferingFromFile(again, options.screenshotPath), 0);
}

TEST_F(RunningWindow, AQuitDuringAFrameEndsTheRunOnceThatFrameIsShown) {
    int calls = 0;
    window.Run(demo->scene, [&] {
        if (++calls == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(window.Stats().frames, 3);
    EXPECT_EQ(demo->scene.Clock().frameCount, 3u);
}

// The world is left undrawn where an opaque band of the interface spans the whole width: that
// must show nowhere. The same moment drawn with and without the band differs only under it, and
// a see-through band still lets the world show.
TEST_F(DemoWindow, AnOpaqueBandHidesTheWorldUnderItAndNothingElse) {
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    engine::Image& image = AddBand(0.35f, 0.65f); // across the slabs in the middle
    engine::SceneObject& band = image.Object();
    const auto& rect = *band.GetComponent<engine::RectTransform>();
    const glm::vec3 bandColour(image.Color()); // opaque

    const auto drawn = [&](bool shown, float alpha) {
        band.SetActive(shown);
        image.SetColor(glm::vec4(bandColour, alpha));
        window.Draw(demo->scene); // the same moment each time: the scene is not stepped
        return window.ReadPixels();
    };
    ASSERT_TRUE(window.HandleEvents(demo->scene));
    demo->scene.Step(1.0f / 60.0f);
    const Canvas2D without = drawn(false, 1.0f);
    const Canvas2D with = drawn(true, 1.0f);
    const Canvas2D seeThrough = drawn(true, 0.5f);
    window.Present();

    const engine::Rect under = rect.ScreenRect();
    const glm::ivec2 size(without.Width(), without.Height());
    int changedOutside = 0;
    int notBand = 0;
    int worldUnderBand = 0; // pixels of the world (not the clear colour) the band covers
    int worldShowsThrough = 0;
    const glm::vec3 clear(options.clearColor);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::vec2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const glm::vec3 before = Rgb(without, point);
            if (!under.Contains(point)) {
                changedOutside += Rgb(with, point) != before;
                continue;
            }
            notBand += glm::distance(Rgb(with, point), bandColour) > 0.01f;
            if (glm::distance(before, clear) > 0.05f) {
                ++worldUnderBand;
                const glm::vec3 blended = glm::mix(before, bandColour, 0.5f);
                worldShowsThrough += glm::distance(Rgb(seeThrough, point), blended) < 0.02f;
            }
        }
    }
    EXPECT_EQ(changedOutside, 0) << "pixels outside the band changed";
    EXPECT_EQ(notBand, 0) << "pixels under the band not in its colour";
    ASSERT_GT(worldUnderBand, 1000) << "the band lies over the world";
    EXPECT_GT(worldShowsThrough, worldUnderBand * 9 / 10) << "the world under a see-through band";
}

// A band across the top of the window hides the world's far half: what lies wholly under it is
// not drawn at all, and the world below it shows as before.
TEST_F(DemoWindow, WhatLiesWhollyUnderABandAtTheTopIsNotDrawn) {
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    engine::SceneObject& band = AddBand(0.6f, 1.0f).Object();
    const auto& rect = *band.GetComponent<engine::RectTransform>();
    ASSERT_TRUE(window.HandleEvents(demo->scene));
    demo->scene.Step(1.0f / 60.0f);
    band.SetActive(false);
    window.Draw(demo->scene);
    const Canvas2D without = window.ReadPixels();
    const std::size_t allDrawn = window.World().DrawnMeshes();
    band.SetActive(true);
    window.Draw(demo->scene);
    const Canvas2D with = window.ReadPixels();
    window.Present();
    EXPECT_LT(window.World().DrawnMeshes(), allDrawn) << "the wall at the far end lies under the band";

    const engine::Rect under = rect.ScreenRect();
    int changedOutside = 0;
    for (int y = 0; y < without.Height(); ++y) {
        for (int x = 0; x < without.Width(); ++x) {
            const glm::vec2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            changedOutside += !under.Contains(point) && Rgb(with, point) != Rgb(without, point);
        }
    }
    EXPECT_EQ(changedOutside, 0);
}

// The very first frame draws what lies under the band as well, so that the driver meets every
// kind of draw of the scene before anything is shown; from the next frame on it is left out.
TEST_F(DemoWindow, TheFirstFrameDrawsWhatLiesUnderABandAndTheNextLeavesItOut) {
    AddBand(0.6f, 1.0f);
    Frame();
    const std::size_t first = window.World().DrawnMeshes();
    Frame();
    EXPECT_LT(window.World().DrawnMeshes(), first);
}

// The interface drawn on its own in a 540 x 960 window (half a pixel per unit): nested group
// opacities, a surface switched off beside one switched on, a bar, and a scroll view dragged
// and wheeled through SDL's queue. Pixels are checked against the clear colour they blend with.
class InterfaceWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { why_ = server.Start(); }
    static void TearDownTestSuite() { server.Stop(); }

    void SetUp() override {
        if (!why_.empty()) {
            GTEST_SKIP() << why_;
        }
        options.vsync = false;
        options.pictureCache.clear();
        options.multisample = 0;
        options.windowSize = {540, 960};
        options.highDpi = false;
        ASSERT_TRUE(window.Open(options));
        engine::SceneObject& root = scene.CreateObject("Interface");
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        root_ = &root;
    }

    // An element over the given units of the reference (bottom-left origin).
    engine::SceneObject& Area(const char* name, engine::SceneObject& parent, glm::vec2 min, glm::vec2 max) {
        engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(min);
        rect.SetSizeOffset(max - min);
        return object;
    }
    // An element filling its parent, with an image of the colour.
    engine::Image& Fill(const char* name, engine::SceneObject& parent, glm::vec3 colour) {
        engine::SceneObject& object = scene.CreateObject(name, &parent.GetTransform());
        object.AddComponent<engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        auto& image = object.AddComponent<engine::Image>();
        image.SetColor(glm::vec4(colour, 1.0f));
        return image;
    }

    Canvas2D Frame() {
        EXPECT_TRUE(window.HandleEvents(scene));
        scene.Step(1.0f / 60.0f);
        window.Draw(scene);
        Canvas2D picture = window.ReadPixels();
        window.Present();
        return picture;
    }

    // The colour at a point given in units of the reference.
    glm::vec3 At(const Canvas2D& picture, glm::vec2 units) const {
        return Rgb(picture, units * ui.CanvasScale());
    }

    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // A mouse event at a point of the reference (units), in window points.
    static SDL_Event Mouse(Uint32 type, glm::vec2 units, float scale, int windowHeight) {
        SDL_Event event{};
        event.type = type;
        const auto x = static_cast<Sint32>(units.x * scale);
        const auto y = static_cast<Sint32>(static_cast<float>(windowHeight) - units.y * scale);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    static inline std::string why_;
    frontend::FrontendOptions options;
    frontend::Frontend window;
    engine::Scene scene;
    engine::InputSystem& input = scene.AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = scene.AddSystem<engine::UiSystem>(scene, input);
    engine::SceneObject* root_ = nullptr;
};

TEST_F(InterfaceWindow, GroupsMultiplyDownTheTreeSurfacesOffHideAllAndBarsShowTheirValue) {
    engine::SceneObject& outer = Area("Outer", *root_, {40.0f, 1500.0f}, {440.0f, 1800.0f});
    outer.AddComponent<engine::CanvasGroup>().SetOpacity(0.5f);
    engine::SceneObject& inner = Area("Inner", outer, {0.0f, 0.0f}, {400.0f, 300.0f});
    inner.AddComponent<engine::CanvasGroup>().SetOpacity(0.5f);
    Fill("White", inner, glm::vec3(1.0f));

    engine::SceneObject& off = Area("Off", *root_, {600.0f, 1500.0f}, {1000.0f, 1800.0f});
    off.AddComponent<engine::Canvas>().SetEnabled(false);
    engine::SceneObject& offChild = Area("OffChild", off, {0.0f, 0.0f}, {400.0f, 300.0f});
    Fill("Red", offChild, {1.0f, 0.0f, 0.0f});
    engine::SceneObject& on = Area("On", *root_, {600.0f, 1100.0f}, {1000.0f, 1400.0f});
    on.AddComponent<engine::Canvas>();
    Fill("Red", on, {1.0f, 0.0f, 0.0f});

    engine::SceneObject& bar = Area("Bar", *root_, {40.0f, 1100.0f}, {440.0f, 1200.0f});
    bar.AddComponent<engine::Image>().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    bar.AddComponent<engine::Bar>().SetValue(0.25f); // no fill rectangle: the image shows the value

    const Canvas2D picture = Frame();
    const glm::vec3 clear(options.clearColor);
    const auto near = [](glm::vec3 seen, glm::vec3 expected) {
        return glm::distance(seen, expected) < 0.03f;
    };
    const glm::vec3 quarter = At(picture, {240.0f, 1650.0f});
    EXPECT_TRUE(near(quarter, glm::mix(clear, glm::vec3(1.0f), 0.25f)))
        << "half of half: " << quarter.r << " " << quarter.g << " " << quarter.b;
    EXPECT_TRUE(near(At(picture, {800.0f, 1650.0f}), clear)) << "nothing under a surface that is off";
    EXPECT_TRUE(near(At(picture, {800.0f, 1250.0f}), {1.0f, 0.0f, 0.0f})) << "a surface that is on";
    EXPECT_TRUE(near(At(picture, {80.0f, 1150.0f}), {0.0f, 1.0f, 0.0f})) << "the filled quarter";
    EXPECT_TRUE(near(At(picture, {340.0f, 1150.0f}), {0.0f, frontend::UiRenderer::trackShade, 0.0f}))
        << "the dimmed track beyond it";

    outer.GetComponent<engine::CanvasGroup>()->SetOpacity(1.0f);
    off.GetComponent<engine::Canvas>()->SetEnabled(true);
    const Canvas2D after = Frame();
    EXPECT_TRUE(near(At(after, {240.0f, 1650.0f}), glm::mix(clear, glm::vec3(1.0f), 0.5f)));
    EXPECT_TRUE(near(At(after, {800.0f, 1650.0f}), {1.0f, 0.0f, 0.0f})) << "switched on again";
}

// Elements drawn one after another with the same picture and clip share a draw call, and each
// still shows in its own colour; one with another picture between them parts them, in order.
TEST_F(InterfaceWindow, ElementsAlikeShareADrawAndEachKeepsItsColourAndPlace) {
    std::vector<glm::vec3> colours = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    std::vector<engine::Image*> images;
    for (std::size_t at = 0; at < 3; ++at) {
        const float left = 40.0f + 300.0f * static_cast<float>(at);
        engine::SceneObject& area = Area("Swatch", *root_, {left, 1500.0f}, {left + 250.0f, 1800.0f});
        images.push_back(&Fill("Swatch", area, colours[at]));
    }
    // Over the middle swatch's right half, drawn after the swatches: it must stay on top.
    engine::SceneObject& over = Area("Over", *root_, {465.0f, 1550.0f}, {590.0f, 1750.0f});
    Fill("Over", over, glm::vec3(1.0f));
    const auto near = [](glm::vec3 seen, glm::vec3 expected) {
        return glm::distance(seen, expected) < 0.03f;
    };
    const auto check = [&](const Canvas2D& picture) {
        for (std::size_t at = 0; at < 3; ++at) {
            const float left = 40.0f + 300.0f * static_cast<float>(at);
            const glm::vec3 seen = At(picture, {left + 60.0f, 1650.0f});
            EXPECT_TRUE(near(seen, colours[at]))
                << "swatch " << at << ": " << seen.r << " " << seen.g << " " << seen.b;
        }
        EXPECT_TRUE(near(At(picture, {520.0f, 1650.0f}), glm::vec3(1.0f)))
            << "the element drawn last is on top";
    };
    check(Frame());
    EXPECT_EQ(window.Interface().DrawCalls(), 1u) << "four plain elements in one clip";

    // Another picture, mid grey, for the middle swatch: it shows darker, between the others.
    window.Pictures().Register("grey-square", [](frontend::PictureLibrary&) {
        return Canvas2D(16, 16, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    });
    images[1]->SetPicture("grey-square");
    colours[1] *= 0.5f;
    check(Frame());
    EXPECT_EQ(window.Interface().DrawCalls(), 3u);
}

TEST_F(InterfaceWindow, AScrollViewFollowsTheDraggedMouseAndTheWheel) {
    engine::SceneObject& viewport = Area("Viewport", *root_, {40.0f, 100.0f}, {1000.0f, 1000.0f});
    viewport.AddComponent<engine::Image>(); // catches the mouse on empty space
    auto& view = viewport.AddComponent<engine::ScrollView>();
    view.Content().SetSizeOffset({0.0f, 4000.0f});
    Frame(); // sizes known
    const float scale = ui.CanvasScale();
    const int height = window.GetWindow().WindowSize().y;

    Push(Mouse(SDL_MOUSEBUTTONDOWN, {500.0f, 400.0f}, scale, height));
    Frame();
    Push(Mouse(SDL_MOUSEMOTION, {500.0f, 550.0f}, scale, height));
    Frame();
    Push(Mouse(SDL_MOUSEMOTION, {500.0f, 700.0f}, scale, height));
    Push(Mouse(SDL_MOUSEBUTTONUP, {500.0f, 700.0f}, scale, height));
    Frame();
    EXPECT_NEAR(view.ScrollOffset(), 300.0f, 2.0f / scale) << "the content went up with the mouse";

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    wheel.wheel.mouseX = static_cast<Sint32>(500.0f * scale);
    wheel.wheel.mouseY = static_cast<Sint32>(static_cast<float>(height) - 700.0f * scale);
#endif
    Push(wheel);
    Frame();
    EXPECT_NEAR(view.ScrollOffset(), 300.0f - view.WheelStep(), 2.0f / scale) << "a notch towards the start";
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
