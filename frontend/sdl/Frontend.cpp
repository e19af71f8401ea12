#include "frontend/sdl/Frontend.h"

#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "frontend/gl/DrawScene.h"
#include "frontend/gl/FrameStep.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/GpuAssets.h"
#include "frontend/gl/ImageFile.h"
#include "frontend/gl/Renderer3D.h"
#include "frontend/gl/UiRenderer.h"
#include "frontend/gl/WarmUpTextures.h"
#include "frontend/sdl/EventTranslator.h"
#include "frontend/sdl/WarmUpRecord.h"

#include <SDL.h>
#include <algorithm>

namespace frontend {

namespace {

double Seconds(Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

Frontend::Frontend() : pictures_(&fonts_) {}

Frontend::~Frontend() {
    Close();
}

void Frontend::Close() {
    // The GL objects go while the context is still there.
    events_.reset();
    ui_.reset();
    renderer_.reset();
    assets_.reset();
    if (&engine::SoundService::Current() == &sound_) {
        engine::SoundService::Use(nullptr);
    }
    sound_.Close();
    window_.Close();
}

bool Frontend::Open(const FrontendOptions& options) {
    Close();
    options_ = options;
    openedAt_ = SDL_GetPerformanceCounter();
    stats_ = FrameStats{};
    if (!fonts_.Open()) {
        return false;
    }
    if (!window_.Open(options)) {
        return false;
    }
    engine::Log::Info("Drawing with OpenGL on {0}, {1} x {2} pixels.", window_.GlRenderer(),
                      window_.DrawableSize().x, window_.DrawableSize().y);
    // The pictures depend on the program and on the font that draws their text.
    const PictureCache cache(options.pictureCache);
    std::uint64_t key = ProgramIdentity();
    key = HashBytes(&key, sizeof(key), fonts_.Identity());
    pictures_.GenerateAll(&cache, key);
    if (pictures_.MadeLastTime() > 0 && !options.pictureCache.empty()) {
        engine::Log::Info("Made {0} pictures; they are kept in {1} for the next start.",
                          pictures_.MadeLastTime(), options.pictureCache.string());
    }
    assets_ = std::make_unique<GpuAssets>(pictures_, meshes_, fonts_);
    auto renderer = std::make_unique<Renderer3D>(*assets_);
    auto ui = std::make_unique<UiRenderer>(*assets_, fonts_);
    if (!renderer->Build() || !ui->Build()) {
        engine::Log::Error("The window cannot draw: its shaders were refused (see above).");
        ui.reset();
        renderer.reset();
        Close();
        return false;
    }
    renderer_ = std::move(renderer);
    ui_ = std::move(ui);
    // Once per program and driver: the driver keeps the variants it compiled in its own cache.
    const std::string driver = window_.GlRenderer();
    const WarmUpRecord warmUp(options.pictureCache.empty()
                                  ? std::filesystem::path()
                                  : options.pictureCache.parent_path() / "driver-warm-up",
                              HashBytes(driver.data(), driver.size(), ProgramIdentity()));
    if (!warmUp.Done()) {
        WarmUpDriver();
        warmUp.Note();
    }
    sound_.Open();
    engine::SoundService::Use(&sound_);
    return true;
}

void Frontend::WarmUpDriver() {
    // Into a corner of the window's own back buffer, which the first frame clears: the driver's
    // variants depend on the formats of the buffers drawn into, so an off-screen target of other
    // formats would warm the wrong ones.
    const WarmUpTextures textures(pictures_);
    glViewport(0, 0, 4, 4);
    glScissor(0, 0, 4, 4);
    renderer_->WarmUp(textures.All());
    ui_->WarmUp(textures.All());
    glFlush();
}

void Frontend::ApplySize(engine::Scene& scene) {
    const glm::ivec2 drawable = window_.DrawableSize();
    if (drawable.x < 1 || drawable.y < 1) {
        return; // minimised: keep the last good size
    }
    events_->SetMetrics({window_.WindowSize(), drawable});
    if (auto* input = scene.GetSystem<engine::InputSystem>();
        input != nullptr && input->ScreenSize() != drawable) {
        input->SetScreenSize(drawable);
    }
    engine::SetCameraViewports(scene, drawable);
}

bool Frontend::HandleEvents(engine::Scene& scene) {
    if (!IsOpen()) {
        return false;
    }
    auto* input = scene.GetSystem<engine::InputSystem>();
    if (events_ == nullptr || eventsInput_ != input) {
        events_ = std::make_unique<EventTranslator>(input);
        events_->SetEscapeQuits(options_.escapeQuits);
        eventsInput_ = input;
    }
    ApplySize(scene);
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const EventTranslator::Outcome outcome = events_->Translate(event);
        if (outcome.quit) {
            running = false;
        }
        if (outcome.focus) {
            scene.SetApplicationFocus(*outcome.focus);
        }
        if (outcome.resized) {
            ApplySize(scene);
        }
    }
    return running;
}

void Frontend::Draw(const engine::Scene& scene) {
    if (!IsOpen()) {
        return;
    }
    Prepare(scene);
    DrawPrepared();
}

void Frontend::Prepare(const engine::Scene& scene) {
    // Without a camera handed over (the demo, tools) the first active one draws the world.
    const engine::Camera* camera =
        camera_ == engine::Handle<engine::Camera>() ? Renderer3D::FindCamera(scene, {}) : camera_.Get();
    prepared_ = PrepareScene({*assets_, *renderer_, *ui_}, scene, window_.DrawableSize(), camera);
}

void Frontend::DrawPrepared() {
    frontend::DrawPrepared({*assets_, *renderer_, *ui_}, prepared_, options_.clearColor);
    prepared_ = PreparedFrame{};
}

void Frontend::Present() {
    window_.Present();
}

Canvas2D Frontend::ReadPixels() const {
    const glm::ivec2 size = window_.DrawableSize();
    if (!IsOpen() || size.x < 1 || size.y < 1) {
        return {};
    }
    Canvas2D picture(size.x, size.y);
    std::vector<std::uint8_t> rows(picture.Bytes().size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const auto stride = static_cast<std::size_t>(size.x) * 4u;
    const auto height = static_cast<std::size_t>(size.y);
    for (std::size_t y = 0; y < height; ++y) { // OpenGL reads bottom row first
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride), stride,
                    picture.Bytes().begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    for (std::size_t at = 3; at < picture.Bytes().size(); at += 4) {
        picture.Bytes()[at] = 255;
    }
    return picture;
}

bool Frontend::SaveScreenshot(const std::string& path) const {
    return SavePicture(ReadPixels(), path);
}

bool Frontend::Run(engine::Scene& scene, const std::function<void()>& beforeStep) {
    if (!IsOpen()) {
        engine::Log::Error("The game cannot run in a window: the window is not open.");
        return false;
    }
    bool saved = true;
    Uint64 last = SDL_GetPerformanceCounter();
    double measured = 1.0 / 60.0; // the first frame has nothing to measure
    double total = 0.0;
    // Events in, a step, and the frame worked out: false once the player asked to quit.
    const auto next = [&] {
        if (!HandleEvents(scene)) {
            return false;
        }
        if (beforeStep) {
            beforeStep();
        }
        scene.Step(options_.fixedStep > 0.0f ? options_.fixedStep : ClampFrameStep(measured));
        Prepare(scene);
        return true;
    };
    bool prepared = false;
    for (int frame = 1;; ++frame) {
        if (!prepared && !next()) {
            break;
        }
        DrawPrepared();
        glFlush(); // the driver starts on it now
        const bool last_frame = options_.frames > 0 && frame >= options_.frames;
        if (last_frame && !options_.screenshotPath.empty()) {
            saved = SaveScreenshot(options_.screenshotPath);
            if (saved) {
                engine::Log::Info("Saved the screenshot {0}.", options_.screenshotPath);
            }
        }
        // The next frame is worked out while the driver draws this one; not after the first,
        // which is shown as soon as it is drawn.
        bool quit = false;
        prepared = false;
        if (!last_frame && frame > 1) {
            quit = !next();
            prepared = !quit;
        }
        Present();
        const Uint64 now = SDL_GetPerformanceCounter();
        measured = Seconds(last, now);
        last = now;
        if (frame == 1) {
            stats_.toFirstFrame = Seconds(openedAt_, now);
            stats_.firstFrameShown = std::chrono::steady_clock::now();
        } else { // the first frame includes the start-up work
            total += measured;
            stats_.worstFrame = std::max(stats_.worstFrame, measured);
        }
        stats_.frames = frame;
        stats_.meanFrame = frame > 1 ? total / (frame - 1) : 0.0;
        if (last_frame || quit) {
            break;
        }
    }
    return saved;
}

} // namespace frontend
