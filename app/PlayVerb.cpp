#include "app/PlayVerb.h"

#include <CLI/CLI.hpp>
#include <ostream>

#if DECKLINE_WINDOW
#include "app/GamePictures.h"
#include "app/GameScene.h"
#include "engine/scene/Log.h"
#include "engine/services/Analytics.h"
#include "engine/store/DataFolders.h"
#include "frontend/sdl/Frontend.h"
#include "game/levels/LevelDataContainer.h"

#include <SDL.h>
#include <cstdlib>
#include <fmt/core.h>
#include <string>
#include <vector>

namespace {

// The camera the world is drawn through: the one the game casts taps from.
constexpr const char* gameCameraObject = "GameCamera";
constexpr float recordedStep = 1.0f / 60.0f; // seconds a frame of a recorded run steps the game

// With no display at all SDL falls back to drawing off screen, where a player would see nothing:
// that is no display, unless it was asked for by name (SDL_VIDEODRIVER).
bool OnScreen() {
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return (driver != "offscreen" && driver != "dummy") || (asked != nullptr && driver == asked);
}

} // namespace

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    const auto size = frontend::ParseWindowSize(options.size);
    if (!size) {
        err << "--size wants WIDTHxHEIGHT, for example 540x960, not \"" << options.size << "\".\n";
        return 2;
    }
    frontend::FrontendOptions window;
    window.windowSize = *size;
    window.fullscreen = options.fullscreen;
    window.frames = options.frames;
    window.screenshotPath = options.screenshotPath;
    if (!window.screenshotPath.empty() && window.frames == 0) {
        window.frames = 1;
    }
    if (window.frames > 0) {
        window.fixedStep = recordedStep; // the same picture every time
    }
    window.cameraObject = gameCameraObject;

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

    GameScene game(
        GameSceneOptions{options.dataFolder, engine::DefaultStorePath(), engine::Analytics::DefaultPath()});
    if (game.Levels().MainLevels().Count() == 0) {
        err << "No level to play in " << options.dataFolder.string()
            << " (see the errors above and --help).\n";
        return 2;
    }

    const bool ok = frontend.Run(game.Scene());
    if (options.stats) {
        const frontend::FrameStats& measured = frontend.Stats();
        out << fmt::format(
            "{} frames: mean {:.2f} ms, worst {:.2f} ms; first frame shown {:.0f} ms after opening\n",
            measured.frames, measured.meanFrame * 1000.0, measured.worstFrame * 1000.0,
            measured.toFirstFrame * 1000.0);
    }
    return ok ? 0 : 1;
}

#else

int Play(const PlayOptions&, std::ostream&, std::ostream& err) {
    err << "This deckline was built without its window (SDL2, SDL2_ttf, epoxy or fontconfig was missing; "
           "scripts/bootstrap installs them). The verbs still play: see --help.\n";
    return 2;
}

#endif

void AddPlayOptions(CLI::App& program, PlayOptions& options) {
    program.add_option("--size", options.size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    program.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    program.add_option("--data", options.dataFolder, "The folder of the authored records the game plays")
        ->capture_default_str();
    program.add_option("--frames", options.frames, "Draw this many frames, then close the window")
        ->check(CLI::PositiveNumber);
    program.add_option("--screenshot", options.screenshotPath,
                       "Save the last frame to this file (.png or .ppm); with no --frames, the first");
    program.add_flag("--stats", options.stats, "Print the mean and worst frame time when the window closes");
}
