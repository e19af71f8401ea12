// The window frontend as the app uses it: it opens the window, keeps the picture and mesh
// libraries the scene's names refer to, and runs a scene frame after frame.
//
// Each frame, in this order: SDL's events go into the scene's input system (see
// EventTranslator) and focus changes to the scene; the drawable size goes to the input system
// and to every camera's viewport; the scene steps (by the measured time, clamped, or by the
// fixed step of the options); the 3D world is drawn through the camera, then the interface over
// it; the picture is shown. Drawing only reads the scene.
//
//   frontend::Frontend frontend;
//   frontend.Pictures().Register("card-7", MakeCardFace);   // before or after Open
//   if (!frontend.Open(options)) return 2;                  // the error is logged
//   frontend.Run(scene);
#pragma once

#include "engine/scene/Handle.h"
#include "frontend/gl/Canvas2D.h"
#include "frontend/gl/DrawScene.h"
#include "frontend/gl/FontLibrary.h"
#include "frontend/gl/MeshLibrary.h"
#include "frontend/gl/PictureLibrary.h"
#include "frontend/sdl/FrontendOptions.h"
#include "frontend/sdl/SdlSound.h"
#include "frontend/sdl/Window.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Camera;
class Scene;
} // namespace engine

namespace frontend {

class EventTranslator;
class GpuAssets;
class Renderer3D;
class UiRenderer;

// Frame times of a run, seconds of wall time.
struct FrameStats {
    int frames = 0;
    double meanFrame = 0.0; // the whole frame: events, step, drawing, showing
    double worstFrame = 0.0;
    double toFirstFrame = 0.0; // from Open to the first frame shown
    // When the first frame was shown, for callers that count from earlier than Open.
    std::chrono::steady_clock::time_point firstFrameShown;
};

class Frontend {
public:
    Frontend();
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // Opens the font, the window and the drawing resources, and makes every registered picture.
    // False, with an error logged and nothing left open, when any of them is missing (no
    // display, no OpenGL 3.3, no font).
    bool Open(const FrontendOptions& options);
    bool IsOpen() const { return renderer_ != nullptr; }
    const FrontendOptions& Options() const { return options_; }

    PictureLibrary& Pictures() { return pictures_; }
    MeshLibrary& Meshes() { return meshes_; }
    FontLibrary& Fonts() { return fonts_; }
    Window& GetWindow() { return window_; }
    Renderer3D& World() { return *renderer_; }
    UiRenderer& Interface() { return *ui_; }
    // The sound, opened with the window and installed as the game's sound service (silent
    // without an audio device).
    SdlSound& Sound() { return sound_; }

    // Runs the scene until the player quits (the window is closed, or Escape when it quits),
    // or for the options' number of frames, saving the last one when a screenshot path is
    // given. `beforeStep`, when given, is called every frame after the events are in and
    // before the scene steps (a player made of code puts its finger down there). False when
    // the window is not open or the screenshot could not be saved.
    //
    // From the second frame on, each frame is handed to the driver first, and the next one is
    // stepped and worked out while the driver draws it; then it is shown. A software driver
    // draws on threads of its own, so the frame costs the larger of the two, not their sum.
    bool Run(engine::Scene& scene, const std::function<void()>& beforeStep = {});

    // The parts of one frame, for callers that run their own loop (tests).
    // Handles the waiting events and sizes; false once the player asked to quit.
    bool HandleEvents(engine::Scene& scene);
    // Draws the scene as it is now into the back buffer.
    void Draw(const engine::Scene& scene);
    // Shows what was drawn.
    void Present();

    // The camera that draws the 3D world, handed over by whoever built the scene; an empty handle
    // (the default) draws through the first camera on an active object. A handed-over camera
    // belongs to its scene: hand over another, or an empty handle, before that scene goes. While
    // the camera's object is inactive, or once the camera is gone, no world is drawn.
    void UseCamera(engine::Handle<engine::Camera> camera) { camera_ = camera; }
    // What the last Draw made (the back buffer, read before Present), top row first, opaque.
    Canvas2D ReadPixels() const;
    // ReadPixels saved as .png (or .ppm); false, logged, when it cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    const FrameStats& Stats() const { return stats_; }

private:
    void Close();
    void ApplySize(engine::Scene& scene);
    // Draw's two halves: what the frame draws, gathered from the scene, and handing it over.
    void Prepare(const engine::Scene& scene);
    void DrawPrepared();
    // Draws every shader and state combination once before the first frame (see WarmUpTextures).
    void WarmUpDriver();

    FrontendOptions options_;
    FontLibrary fonts_;
    PictureLibrary pictures_;
    MeshLibrary meshes_;
    Window window_;
    SdlSound sound_;
    std::unique_ptr<GpuAssets> assets_;
    std::unique_ptr<Renderer3D> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<EventTranslator> events_;
    const void* eventsInput_ = nullptr; // the input system the translator feeds
    FrameStats stats_;
    unsigned long long openedAt_ = 0; // performance counter
    engine::Handle<engine::Camera> camera_;
    PreparedFrame prepared_;
};

} // namespace frontend
