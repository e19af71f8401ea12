// The frontend's demo: runs the demo scene in a window. With --frames N it draws N frames and
// exits, saving the last one with --screenshot.
#include "engine/scene/Log.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/sdl/demo/DemoScene.h"

#include <CLI/CLI.hpp>
#include <cstdio>

// Returns 0 after a good run, 1 when the run itself fails, and 2 for a malformed --size or a
// window that cannot open. CLI11_PARSE returns early with its own code for --help and for
// arguments it rejects.
int main(int argc, char** argv) {
    CLI::App app{"Shows the window frontend with a small demo scene."};
    std::string size = "540x960";
    frontend::FrontendOptions options;
    bool noVsync = false;
    bool stats = false;
    app.add_option("--size", size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh");
    app.add_option("--frames", options.frames, "Draw this many frames, then exit")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshotPath, "Save the last frame to this file (.png or .ppm)");
    app.add_flag("--stats", stats, "Print the mean and worst frame time when done");
    CLI11_PARSE(app, argc, argv);

    const auto parsed = frontend::ParseWindowSize(size);
    if (!parsed) {
        std::fprintf(stderr, "--size wants WIDTHxHEIGHT, for example 540x960, not \"%s\".\n", size.c_str());
        return 2;
    }
    options.windowSize = *parsed;
    options.vsync = !noVsync;
    options.title = "Deckline frontend demo";
    // A run without a frame count has no fixed last frame to save, so --screenshot alone becomes a
    // one-frame run. This comes before the test below so that such a run gets the fixed step too.
    if (!options.screenshotPath.empty() && options.frames == 0) {
        options.frames = 1;
    }
    if (options.frames > 0) {
        options.fixedStep = 1.0f / 60.0f; // the same picture every time
    }

    frontend::Frontend window;
    frontend::RegisterDemoAssets(window.Pictures(), window.Meshes());
    if (!window.Open(options)) {
        std::fprintf(stderr, "deckline_frontend_demo needs a display with OpenGL 3.3 (see --help).\n");
        return 2;
    }
    // Declared after window, so the scene is destroyed before the window on return.
    auto demo = frontend::BuildDemoScene();
    const bool ok = window.Run(demo->scene);
    // Printed even when the run failed. The times are kept in seconds, hence the factor of 1000:
    // 0.0167 prints as 16.70 ms.
    if (stats) {
        const frontend::FrameStats& measured = window.Stats();
        std::printf("%d frames: mean %.2f ms, worst %.2f ms; first frame shown %.0f ms after opening\n",
                    measured.frames, measured.meanFrame * 1000.0, measured.worstFrame * 1000.0,
                    measured.toFirstFrame * 1000.0);
    }
    return ok ? 0 : 1;
}
