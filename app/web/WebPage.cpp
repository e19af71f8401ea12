// The game as a web page: the composition root of the browser build, as main.cpp and the play
// verb are of the desktop's. It assembles the same game scene over the records packed with the
// page (/data), keeps progress in the page's localStorage, logs to the browser's console, turns
// the canvas's events into the game's input and steps the scene once per animation frame.
//
// It draws with the window's own renderer (frontend/gl): the same pictures, meshes, text and
// layout, over WebGL2 at the canvas's device-pixel size. The page's script hears of every frame
// (its count, also in the title, and the frame time), and of every finger the game's input saw
// go down (window.decklinePage); once a second the frame time goes to the console.

#include "app/Bot.h"
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "app/web/PageAutoplay.h"
#include "app/web/PageTestHook.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/Notifications.h"
#include "frontend/gl/DrawScene.h"
#include "frontend/gl/FontLibrary.h"
#include "frontend/gl/FrameStep.h"
#include "frontend/gl/GpuAssets.h"
#include "frontend/gl/MeshLibrary.h"
#include "frontend/gl/PictureLibrary.h"
#include "frontend/gl/Renderer3D.h"
#include "frontend/gl/UiRenderer.h"
#include "frontend/web/BrowserInput.h"
#include "frontend/web/ConsoleLog.h"
#include "frontend/web/Html5Events.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <string>

// clang-format off
EM_JS(void, deckline_page_frame_drawn, (int frames, double frameMs), {
    if (globalThis.decklinePage) {
        globalThis.decklinePage.frameDrawn(frames, frameMs);
    }
});

EM_JS(void, deckline_page_finger_down, (int finger, float x, float y), {
    if (globalThis.decklinePage) {
        globalThis.decklinePage.fingerDown(finger, x, y);
    }
});

EM_JS(void, deckline_page_cannot_start, (), {
    if (globalThis.decklinePage) {
        globalThis.decklinePage.cannotStart();
    }
});

EM_JS(void, deckline_page_no_webgl2, (), {
    if (globalThis.decklinePage) {
        globalThis.decklinePage.noWebGL2();
    }
});
// clang-format on

namespace {

constexpr const char* canvas = "#canvas";
constexpr double firstFrameStep = 1.0 / 60.0; // the first frame has nothing to measure

class Page {
public:
    Page() : pictures_(&fonts_) {
        engine::Log::SetSink(&console_);
        RegisterGamePictures(pictures_, meshes_);
        // Any store file named keeps progress in the browser's own storage: a page has no files.
        game_ = std::make_unique<GameScene>(GameSceneOptions{"/data", "localStorage", {}, {}});
        // Reports are kept in memory and written to the console as they come.
        engine::Analytics::Use(&analytics_);
        // A page cannot show anything once it is closed, so the game's reminders go nowhere.
        engine::NotificationService::Use(nullptr);
        engine::Log::Info("Reminders are not scheduled in the browser: a closed page cannot show them.");
        browser_ = std::make_unique<frontend::web::BrowserInput>(game_->Input());
        // Each finger the game hears go down, where it went down, for the page's tests.
        game_->Input().AddFingerDownListener([](const engine::Finger& finger) {
            deckline_page_finger_down(finger.index, finger.startPosition.x, finger.startPosition.y);
        });
        events_ = std::make_unique<frontend::web::Html5Events>(*browser_, canvas);
        testHook_ = std::make_unique<web::PageTestHook>(*game_, *browser_);
        autoplay_ = web::AutoplayFromAddress(*game_);
    }

    bool OpenContext() {
        EmscriptenWebGLContextAttributes attributes;
        emscripten_webgl_init_context_attributes(&attributes);
        attributes.majorVersion = 2;
        attributes.minorVersion = 0;
        attributes.alpha = EM_FALSE;
        attributes.depth = EM_TRUE;
        attributes.antialias = EM_TRUE;
        context_ = emscripten_webgl_create_context(canvas, &attributes);
        if (context_ <= 0) {
            engine::Log::Error("This browser gives the page no WebGL2 ({0}); Deckline cannot draw here.",
                               static_cast<int>(context_));
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        return true;
    }

    // The font, the pictures (made anew at each visit: a page keeps no cache of them) and the
    // renderer's GPU side; false, logged, when any of them cannot be made.
    bool OpenRenderer() {
        if (!fonts_.Open()) {
            return false;
        }
        const double started = emscripten_get_now();
        pictures_.GenerateAll();
        engine::Log::Info("Made {0} pictures in {1:.0f} ms.", pictures_.MadeLastTime(),
                          emscripten_get_now() - started);
        assets_ = std::make_unique<frontend::GpuAssets>(pictures_, meshes_, fonts_);
        world_ = std::make_unique<frontend::Renderer3D>(*assets_);
        ui_ = std::make_unique<frontend::UiRenderer>(*assets_, fonts_);
        if (!world_->Build() || !ui_->Build()) {
            engine::Log::Error("The page cannot draw: its shaders were refused (see above).");
            return false;
        }
        return true;
    }

    void Frame() {
        const frontend::web::Html5Events::Changes changes = events_->TakeChanges();
        if (changes.focus) {
            game_->Scene().SetApplicationFocus(*changes.focus);
        }
        // The device's pixels a CSS pixel change without any resize event when the page moves to
        // another screen, so they are looked at every frame.
        if (changes.resized || frames_ == 0 || emscripten_get_device_pixel_ratio() != pixelRatio_) {
            ApplySize();
        }
        const double now = emscripten_get_now();
        const double measured = frames_ == 0 ? firstFrameStep : (now - lastFrame_) / 1000.0;
        lastFrame_ = now;
        if (autoplay_ != nullptr) {
            autoplay_->BeforeFrame();
        }
        game_->Scene().Step(frontend::ClampFrameStep(measured));
        const double stepped = emscripten_get_now();
        stepMs_ += stepped - now;
        frontend::DrawScene({*assets_, *world_, *ui_}, game_->Scene(), browser_->Metrics().drawableSize,
                            game_->GameCameraHandle().Get());

        drawMs_ += emscripten_get_now() - stepped;
        ++frames_;
        ReportFrameTime(now, measured);
        emscripten_set_window_title(("Deckline - frame " + std::to_string(frames_)).c_str());
        deckline_page_frame_drawn(frames_, frameMs_);
    }

private:
    // The mean time from one frame to the next over the last second or so, in milliseconds;
    // written to the console once a second. The first frame, which carries the start, is left out.
    void ReportFrameTime(double now, double measured) {
        if (frames_ == 1) {
            reportFrom_ = now;
            stepMs_ = 0.0;
            drawMs_ = 0.0;
            return;
        }
        reportedSeconds_ += measured;
        ++reportedFrames_;
        if (now - reportFrom_ < 1000.0) {
            return;
        }
        frameMs_ = 1000.0 * reportedSeconds_ / reportedFrames_;
        engine::Log::Info("Frame time {0:.1f} ms ({1} frames, {2} x {3} pixels; the game's step {4:.1f} ms, "
                          "drawing {5:.1f} ms).",
                          frameMs_, reportedFrames_, browser_->Metrics().drawableSize.x,
                          browser_->Metrics().drawableSize.y, stepMs_ / reportedFrames_,
                          drawMs_ / reportedFrames_);
        stepMs_ = 0.0;
        drawMs_ = 0.0;
        reportFrom_ = now;
        reportedSeconds_ = 0.0;
        reportedFrames_ = 0;
    }

    // The canvas fills the window; its drawing buffer gets one pixel per device pixel.
    void ApplySize() {
        double cssWidth = 1.0;
        double cssHeight = 1.0;
        emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
        const double ratio = emscripten_get_device_pixel_ratio();
        pixelRatio_ = ratio;
        const glm::ivec2 drawable(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                                  std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
        emscripten_set_canvas_element_size(canvas, drawable.x, drawable.y);
        browser_->SetMetrics({{static_cast<float>(cssWidth), static_cast<float>(cssHeight)}, drawable});
        if (game_->Input().ScreenSize() != drawable) {
            game_->Input().SetScreenSize(drawable);
        }
        engine::SetCameraViewports(game_->Scene(), drawable);
    }

    frontend::web::ConsoleLog console_;
    frontend::FontLibrary fonts_;
    frontend::PictureLibrary pictures_;
    frontend::MeshLibrary meshes_;
    std::unique_ptr<frontend::GpuAssets> assets_;
    std::unique_ptr<frontend::Renderer3D> world_;
    std::unique_ptr<frontend::UiRenderer> ui_;
    engine::Analytics analytics_{std::filesystem::path()};
    std::unique_ptr<GameScene> game_;
    std::unique_ptr<frontend::web::BrowserInput> browser_;
    std::unique_ptr<frontend::web::Html5Events> events_;
    std::unique_ptr<web::PageTestHook> testHook_;
    std::unique_ptr<Bot> autoplay_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    double lastFrame_ = 0.0;
    int frames_ = 0;
    double pixelRatio_ = 0.0; // the device pixels a CSS pixel the canvas was last sized for
    double frameMs_ = 0.0;    // the last frame time reported
    double reportFrom_ = 0.0;
    double reportedSeconds_ = 0.0;
    int reportedFrames_ = 0;
    double stepMs_ = 0.0; // milliseconds of the frames since the last report
    double drawMs_ = 0.0;
};

// The page lives as long as the tab: the main loop never ends, so nothing here is torn down.
Page* page = nullptr;

void RunFrame() {
    page->Frame();
}

} // namespace

int main() {
    page = new Page();
    if (!page->OpenContext()) {
        deckline_page_no_webgl2();
        return 1;
    }
    if (!page->OpenRenderer()) {
        deckline_page_cannot_start(); // why is in the console
        return 1;
    }
    // 0 frames a second: one frame per requestAnimationFrame, as the display refreshes.
    emscripten_set_main_loop(RunFrame, 0, EM_FALSE);
    return 0;
}
