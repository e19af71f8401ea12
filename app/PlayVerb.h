// `deckline` with no verb: the game in a window, played with the mouse or a finger.
//
//   deckline [--size WxH] [--fullscreen] [--data DIR] [--save DIR] [--level NAME|PATH]
//            [--autoplay] [--hand-cursor] [--frames N] [--screenshot FILE] [--stats]
//
// The game scene is assembled as every verb assembles it, with the player's progress in the
// SQLite file of their data folder (or of --save DIR) and analytics appended next to it; the
// window draws it with the game's own pictures and feeds the mouse, touches and keys in. The
// window losing the focus pauses a level in play, as do P and Escape (which does not close the
// window here); see game/rules/PauseController.h.
//
// --level plays a level of the main list by name, or a level record file, instead of the level
// loaded last; such a trial keeps its progress in memory unless --save names a folder, so that
// a level from outside the player's list never lands in their progress. --autoplay lets the
// greedy bot play in the window; --hand-cursor shows the pointer-following hand of recordings.
// With --frames the window closes after that many frames (stepped by a fixed 1/60 s, so the
// picture is the same every time), saving the last one with --screenshot. --stats draws without
// waiting for the screen's refresh and prints, when the window closes, two plain lines:
//   first frame: 812.3 ms
//   frame time: mean 4.21 ms, worst 9.80 ms over 599 frames
// the time from the start of the program to the first frame shown, and the mean and worst
// wall time of the frames after the first (events, step, drawing, showing); then a third,
//   first frame shown at: 1234567890 ns
// the steady clock's reading at the first frame shown, for scripts/bench.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

struct PlayOptions {
    std::string size = "540x960"; // window points, WIDTHxHEIGHT
    bool fullscreen = false;
    std::filesystem::path dataFolder;
    std::filesystem::path saveFolder; // empty: the player's data folder
    std::string level;                // a name of the main list or a record file; empty: as saved
    bool autoplay = false;
    bool handCursor = false;
    int frames = 0; // 0 plays until the window is closed
    std::string screenshotPath;
    bool stats = false;
    bool mute = false; // starts silent; the stored sound settings are left as they are
};

// The two lines --stats prints: seconds from the start to the first frame shown, and the mean
// and worst of `frames` frames after it (seconds).
std::string FormatPlayStats(double toFirstFrame, double meanFrame, double worstFrame, int frames);

// Exit status 0 when the game ran and closed normally; 1 when a screenshot could not be saved;
// 2 for a size that is not WIDTHxHEIGHT, a data folder with no level to play, a --level that
// does not load, a save folder that cannot be made, or no window (no display, no OpenGL 3.3, no
// font): then one line on `err` says why and names --help.
int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Adds the window's options to the program itself (they apply when no verb is given).
void AddPlayOptions(CLI::App& program, PlayOptions& options);
