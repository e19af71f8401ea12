/*
 * Brings up SDL's video, the window and the OpenGL context, in that order, and takes them down in
 * reverse. The members record how far Open got, so Close can undo a half-finished start as well as
 * a full one, and the failures after video has started go through it. While no window is open, the
 * sizes are zero and Present does nothing.
 */
#include "frontend/sdl/Window.h"

#include "engine/scene/Log.h"
#include "frontend/sdl/HeapSettings.h"
#include "frontend/sdl/SoftwareDriver.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/common.hpp>

namespace frontend {

Window::~Window() {
    Close();
}

bool Window::Open(const FrontendOptions& options) {
    // Opening again replaces the window that was there.
    Close();
    PreferCheaperSoftwareFiltering();
    KeepTheHeapBetweenFrames();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error("Cannot open a window: no display is available ({0}).", SDL_GetError());
        return false;
    }
    // SDL counts the starts of a subsystem, so Close may quit it only when this start succeeded.
    videoStarted_ = true;
    // Touches arrive as touches; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Keeps a zero or negative size in the options from reaching SDL.
    const glm::ivec2 size = glm::max(options.windowSize, glm::ivec2(1));
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (window_ == nullptr) {
        engine::Log::Error("Cannot open a window with OpenGL: {0}", SDL_GetError());
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        engine::Log::Error("OpenGL 3.3 core is not available: {0}", SDL_GetError());
        Close();
        return false;
    }
    // Asks the driver what it really gave, which needs the context that SDL has just created and
    // made current. The version is ten times the major number plus the minor one, so 3.3 is 33.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        engine::Log::Error("OpenGL 3.3 core is not available: the driver offers version {0}.{1}.",
                           epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // A refusal is not an error: the window works without vertical sync, and the log mentions it
    // only if sync was asked for.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        engine::Log::Info(
            "The display does not wait for vertical sync; frames are paced by the clock alone.");
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The driver may return null, from which a string must not be built.
    glRenderer_ = renderer != nullptr ? renderer : "";
    return true;
}

// The context goes before its window, and the window before the video subsystem. Each step clears
// its own mark, so a second call, such as the destructor's, does nothing.
void Window::Close() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

glm::ivec2 Window::WindowSize() const {
    glm::ivec2 size(0);
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &size.x, &size.y);
    }
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    if (window_ != nullptr) {
        SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    }
    return size;
}

void Window::Present() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

} // namespace frontend
