// The game's window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy), a
// depth buffer and double buffering. Its drawable may be larger than its size in points on a
// high-DPI screen; the frontend draws and reports input in drawable pixels.
#pragma once

#include "frontend/sdl/FrontendOptions.h"

#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace frontend {

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with the options' title, size and modes. False, with an error logged
    // and nothing left open, when there is no display or no OpenGL 3.3 core.
    bool Open(const FrontendOptions& options);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    glm::ivec2 WindowSize() const;   // points
    glm::ivec2 DrawableSize() const; // pixels
    // Shows what was drawn (swaps the buffers).
    void Present();
    SDL_Window* Handle() const { return window_; }
    // The OpenGL implementation, for the log ("llvmpipe", a GPU's name...).
    const std::string& GlRenderer() const { return glRenderer_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    std::string glRenderer_;
};

} // namespace frontend
