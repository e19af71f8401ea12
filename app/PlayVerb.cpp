#include "app/PlayVerb.h"

#include "app/AssetNames.h"
#include "app/VerbSupport.h"
#include "frontend/gl/ImageFile.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>

#if DECKLINE_WINDOW
#include "app/Bot.h"
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/Notifications.h"
#include "engine/store/DataFolders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "frontend/sdl/Frontend.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelLoader.h"
#include "game/scene/AdsHandController.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pictures = Assets::Pictures;

namespace {

// The camera the world is drawn through: the one the game casts taps from.
constexpr float recordedStep = 1.0f / 60.0f; // seconds a frame of a recorded run steps the game
constexpr std::uint32_t autoplaySeed = 1;
// What the level loader says when the level loaded last is not in the main list.
constexpr std::string_view noListedLevel = "Did not find an unlocked level in the level list.";

// The hand of recordings, in interface units: the picture's size and where its fingertip is
// (fractions of the picture from its bottom-left), and the ring a touch leaves.
constexpr glm::vec2 handSize{200.0f, 250.0f};
constexpr glm::vec2 handFingertip{0.36f, 0.96f};
constexpr glm::vec2 handRingSize{170.0f, 170.0f};

// With no display at all SDL falls back to drawing off screen, where a player would see nothing:
// that is no display, unless it was asked for by name (SDL_VIDEODRIVER).
bool OnScreen() {
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return (driver != "offscreen" && driver != "dummy") || (asked != nullptr && driver == asked);
}

// The hand cursor places its picture and its rings by their positions in screen pixels; the
// interface places elements by their layout rectangles. This carries each child's position
// over to its rectangle (anchored at the bottom-left corner of the surface), every frame.
class PixelsToLayout final : public engine::Behaviour {
protected:
    void Update() override {
        const auto* ui = GetScene().GetSystem<engine::UiSystem>();
        if (ui == nullptr || !(ui->CanvasScale() > 0.0f)) {
            return;
        }
        for (engine::Transform* child : GetTransform().Children()) {
            if (auto* rect = child->Object().GetComponent<engine::RectTransform>()) {
                rect->SetAnchoredPosition(glm::vec2(child->Position()) / ui->CanvasScale());
            }
        }
    }
};

engine::SceneObject& CursorPiece(engine::Scene& scene, std::string name, engine::Transform* parent,
                                 glm::vec2 size, glm::vec2 pivot, Assets::PictureName picture,
                                 glm::vec4 colour) {
    engine::SceneObject& piece = scene.CreateObject(std::move(name), parent, false);
    auto& rect = piece.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot(pivot);
    rect.SetSizeOffset(size);
    auto& image = piece.AddComponent<engine::Image>();
    image.SetPicture(picture);
    image.SetColor(colour);
    image.SetRaycastTarget(false); // the game under it gets every touch
    return piece;
}

// The pointer-following hand over everything else, with a ring where each touch lands.
void AddHandCursor(GameScene& game) {
    engine::Scene& scene = game.Scene();
    game.Pool().RegisterTemplate(Assets::Templates::handRing, [](engine::Scene& in) -> engine::SceneObject& {
        return CursorPiece(in, Assets::Templates::handRing, nullptr, handRingSize, {0.5f, 0.5f},
                           Pictures::ring, {1.0f, 1.0f, 1.0f, 0.75f});
    });
    engine::SceneObject& overlay = scene.CreateObject("HandCursor", nullptr, false);
    overlay.AddComponent<engine::Canvas>();
    overlay.AddComponent<engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::SceneObject& hand = CursorPiece(scene, "Hand", &overlay.GetTransform(), handSize, handFingertip,
                                            Pictures::hand, glm::vec4(1.0f));
    hand.SetActive(true);
    auto& controller = overlay.AddComponent<KV::AdsHandController>();
    controller.hand = hand.Handle();
    controller.clickEffectTemplate = Assets::Templates::handRing;
    overlay.AddComponent<PixelsToLayout>();
    overlay.SetActive(true);
}

// Where the player's files go: --save, else their data folder; empty when neither is known.
struct SaveFiles {
    std::filesystem::path store;
    std::filesystem::path analytics;
    std::filesystem::path notifications; // the reminders left when the window loses focus
};

} // namespace

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    const auto size = frontend::ParseWindowSize(options.size);
    if (!size) {
        err << "--size wants WIDTHxHEIGHT, for example 540x960, not \"" << options.size << "\".\n";
        return 2;
    }
    frontend::FrontendOptions window;
    window.windowSize = *size;
    window.fullscreen = options.fullscreen;
    window.frames = options.frames;
    if (!options.screenshotPath.empty() && !frontend::IsPictureFileName(options.screenshotPath)) {
        err << "--screenshot wants a .png or .ppm file, not \"" << options.screenshotPath << "\".\n";
        return 2;
    }
    window.screenshotPath = options.screenshotPath;
    if (!window.screenshotPath.empty() && window.frames == 0) {
        window.frames = 1;
    }
    if (window.frames > 0) {
        window.fixedStep = recordedStep; // the same picture every time
    }
    if (options.stats) {
        window.vsync = false; // the frames' own cost, not the screen's refresh
    }
    window.escapeQuits = false; // Escape pauses the game; closing the window leaves it

    // The window opens first, so that without a display nothing of the player's is touched.
    frontend::Frontend frontend;
    RegisterGamePictures(frontend.Pictures(), frontend.Meshes());
    // Why the window does not open is said once, in one line; when it opens, what was said on
    // the way goes to the log as usual.
    std::vector<engine::LogEntry> said;
    bool opened = false;
    {
        engine::LogCapture opening;
        opened = frontend.Open(window);
        said = opening.Entries();
    }
    if (!opened || !OnScreen()) {
        std::string why =
            opened ? "no display is available (SDL could only draw off screen)." : "the window did not open.";
        for (const engine::LogEntry& entry : said) {
            if (entry.level == engine::LogLevel::Error) {
                why = entry.text;
            }
        }
        err << "deckline cannot show the game: " << why << " The verbs play without a window: see --help.\n";
        return 2;
    }
    for (const engine::LogEntry& entry : said) {
        engine::Log::Write(entry.level, entry.text);
    }
    frontend.Sound().SetMuted(options.mute);

    // A record file is read before anything of the player's is opened.
    std::unique_ptr<LevelData> recordLevel;
    if (!options.level.empty() && IsLevelRecordFile(options.level)) {
        recordLevel = KV::LevelManagement::LevelLibrary::LoadLevelFile(options.level, options.dataFolder);
        if (recordLevel == nullptr) {
            err << "The level record " << options.level
                << " does not load (see the errors above and --help).\n";
            return 2;
        }
    }
    SaveFiles save;
    if (!options.saveFolder.empty()) {
        if (!engine::EnsureFolder(options.saveFolder)) {
            err << "The save folder " << options.saveFolder.string()
                << " cannot be made (see the error above and --help).\n";
            return 2;
        }
        save = {options.saveFolder / "progress.db", options.saveFolder / "analytics.jsonl",
                options.saveFolder / "notifications.json"};
    } else if (options.level.empty()) {
        save = {engine::DefaultStorePath(), engine::Analytics::DefaultPath(),
                engine::NotificationService::DefaultPath()};
    }

    GameScene game(GameSceneOptions{options.dataFolder, save.store, save.analytics, save.notifications});
    if (game.Levels().MainLevels().Count() == 0) {
        err << "No level to play in " << options.dataFolder.string()
            << " (see the errors above and --help).\n";
        return 2;
    }
    const LevelData* chosen = recordLevel.get();
    if (!options.level.empty() && chosen == nullptr) {
        chosen = game.Levels().FindLevel(options.level);
        if (chosen == nullptr) {
            err << "No level '" << options.level << "' in the main level list of "
                << options.dataFolder.string() << " (see --help).\n";
            return 2;
        }
    }
    if (options.handCursor) {
        AddHandCursor(game);
    }
    std::unique_ptr<Bot> bot;
    if (options.autoplay) {
        bot = std::make_unique<Bot>(game, BotStrategy::Greedy, autoplaySeed);
    }

    // The game opens in play on the level loaded last. A chosen level of the main list is made
    // the level loaded last before the first frame, so that it is the first and only level
    // loaded. A record file is not in the list: the first step loads nothing (the loader's
    // complaint that the list has no such level is expected and left out of the log) and the
    // record is loaded right after it, before anything is drawn, on the page of play. That first
    // step waits for the window's size, which the camera frames the board for.
    const int chosenIndex = chosen != nullptr ? game.Loader().GetIndex(chosen) : -1;
    if (chosen != nullptr) {
        KV::LevelManagement::LevelLoader::SetLastLoadedLevelIndex(chosenIndex);
    }
    frontend.UseCamera(game.GameCameraHandle());
    bool first = true;
    const bool ok = frontend.Run(game.Scene(), [&] {
        if (std::exchange(first, false) && chosen != nullptr && chosenIndex < 0) {
            std::vector<engine::LogEntry> firstStep;
            {
                engine::LogCapture quiet;
                game.Scene().Step(recordedStep);
                firstStep = quiet.Entries();
            }
            for (const engine::LogEntry& entry : firstStep) {
                if (entry.text != noListedLevel) {
                    engine::Log::Write(entry.level, entry.text);
                }
            }
            game.Loader().LoadLevel(chosen);
        }
        if (bot != nullptr) {
            bot->BeforeFrame();
        }
    });
    if (options.stats) {
        const frontend::FrameStats& measured = frontend.Stats();
        const double toFirst = measured.frames > 0
                                   ? std::chrono::duration<double>(measured.firstFrameShown - started).count()
                                   : 0.0;
        out << FormatPlayStats(toFirst, measured.meanFrame, measured.worstFrame,
                               std::max(measured.frames - 1, 0));
        out << std::fixed << std::setprecision(1)
            << "sounds made: " << frontend.Sound().MakingSeconds() * 1000.0 << " ms\n";
        // For scripts/bench, which counts from the moment it started the program.
        out << "first frame shown at: "
            << std::chrono::duration_cast<std::chrono::nanoseconds>(
                   measured.firstFrameShown.time_since_epoch())
                   .count()
            << " ns\n";
    }
    return ok ? 0 : 1;
}

#else

int Play(const PlayOptions&, std::ostream&, std::ostream& err) {
    err << "This deckline was built without its window (configured with -DDECKLINE_WINDOW=OFF). The verbs "
           "still play: see --help.\n";
    return 2;
}

#endif

std::string FormatPlayStats(double toFirstFrame, double meanFrame, double worstFrame, int frames) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << "first frame: " << toFirstFrame * 1000.0 << " ms\n"
         << std::setprecision(2) << "frame time: mean " << meanFrame * 1000.0 << " ms, worst "
         << worstFrame * 1000.0 << " ms over " << frames << " frames\n";
    return text.str();
}

void AddPlayOptions(CLI::App& program, PlayOptions& options) {
    program.add_option("--size", options.size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    program.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    program.add_option("--data", options.dataFolder, "The folder of the authored records the game plays")
        ->capture_default_str();
    program.add_option("--frames", options.frames, "Draw this many frames, then close the window")
        ->check(WholeNumberIn(1, mostFrames));
    program.add_option("--screenshot", options.screenshotPath,
                       "Save the last frame to this file (.png or .ppm); with no --frames, the first");
    program.add_option(
        "--save", options.saveFolder,
        "The folder of the player's progress and analytics (default: the XDG data folder; with "
        "--level, kept in memory unless given)");
    program.add_option("--level", options.level,
                       "Play this level: a name of the main list (Level_01) or a level record file "
                       "(data/levels/Level_01.json)");
    program.add_flag("--autoplay", options.autoplay, "Let the greedy bot play in the window");
    program.add_flag("--hand-cursor", options.handCursor, "Show the pointer-following hand of recordings");
    program.add_flag("--mute", options.mute, "Start without sound (the M key brings it back)");
    program.add_flag("--stats", options.stats,
                     "Draw without waiting for the screen and print, at exit, the time to the first frame "
                     "and the mean and worst frame time");
}
