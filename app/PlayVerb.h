// `deckline` with no verb: the game in a window, played with the mouse or a finger.
//
//   deckline [--size WxH] [--fullscreen] [--data DIR] [--frames N --screenshot FILE] [--stats]
//
// The game scene is assembled as every verb assembles it, with the player's progress in the
// SQLite file of their data folder and analytics appended to its default file; the window draws
// it with the game's own pictures and feeds the mouse, touches and keys in. With --frames the
// window closes after that many frames (stepped by a fixed 1/60 s, so the picture is the same
// every time), saving the last one with --screenshot; --stats prints the mean and worst frame
// time and the time to the first frame.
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
    int frames = 0; // 0 plays until the window is closed
    std::string screenshotPath;
    bool stats = false;
};

// Exit status 0 when the game ran and closed normally; 1 when a screenshot could not be saved;
// 2 for a size that is not WIDTHxHEIGHT, a data folder with no level to play, or no window
// (no display, no OpenGL 3.3, no font): then one line on `err` says why and names --help.
int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);

// Adds the window's options to the program itself (they apply when no verb is given).
void AddPlayOptions(CLI::App& program, PlayOptions& options);
