// How the window frontend runs: window size and mode, what it clears to, and the options of a
// run that draws a set number of frames and saves the last one (screenshots, tests).
#pragma once

#include "frontend/gl/DrawScene.h"
#include "frontend/gl/PictureCache.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct FrontendOptions {
    std::string title = "Deckline";
    glm::ivec2 windowSize{540, 960}; // points; portrait by default
    bool fullscreen = false;         // the desktop's size, without borders
    bool highDpi = true;             // draw at the screen's full pixel density
    bool vsync = true;
    bool resizable = true;
    int multisample = 4;     // samples per pixel for smooth edges; 0 or 1 for none
    bool escapeQuits = true; // Escape leaves the game (the key reaches the game too)
    glm::vec4 clearColor = sceneClearColor;

    // When above 0: draw this many frames, then stop (after saving the screenshot, if a path
    // is given: .png, or .ppm).
    int frames = 0;
    std::string screenshotPath;
    // Seconds each frame steps the scene; 0 steps by the measured time (clamped). A fixed step
    // makes a run of a set number of frames come out the same every time.
    float fixedStep = 0.0f;
    // The object whose camera draws the scene; empty for the first camera on an active object.
    std::string cameraObject;
    // Where the pictures made at start-up are kept for the next start (see PictureCache); empty
    // makes them every time.
    std::filesystem::path pictureCache = PictureCache::DefaultFile();
};

// "WIDTHxHEIGHT" (for example "540x960") as a size; nothing unless both are whole numbers from
// 1 to 16384.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

} // namespace frontend
