// The floor the game's window is measured against: the least a program can do to show frames
// with the same stack (SDL2, an OpenGL 3.3 core context through libepoxy, the same window
// attributes as the game). It opens the window, clears it once and shows it, then shows
// clear-only frames, and prints what the game prints with --stats:
//   first frame: 95.2 ms
//   first frame shown at: 1234567890 ns
//   frame time: mean 2.40 ms, worst 4.10 ms over 599 frames
// "first frame" is counted from the start of main; "shown at" is the steady clock's reading, so
// that scripts/bench can count both programs from the moment it started them.
//   deckline_floor [--size WxH] [--frames N]   (default 540x960, 600 frames)
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void ClearAndShow(SDL_Window* window) {
    glClearColor(0.1f, 0.12f, 0.16f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    int width = 540;
    int height = 960;
    int frames = 600;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            continue;
        }
        if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::max(1, std::atoi(argv[i + 1]));
            continue;
        }
        std::fprintf(stderr, "usage: deckline_floor [--size WxH] [--frames N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "no OpenGL 3.3 core window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    glViewport(0, 0, drawableWidth, drawableHeight);

    ClearAndShow(window);
    Clock::time_point last = Clock::now();
    const Clock::time_point firstShown = last;
    double total = 0.0;
    double worst = 0.0;
    for (int frame = 2; frame <= frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        ClearAndShow(window);
        const Clock::time_point now = Clock::now();
        const double measured = Milliseconds(last, now);
        total += measured;
        worst = std::max(worst, measured);
        last = now;
    }
    std::printf("first frame: %.1f ms\n", Milliseconds(started, firstShown));
    std::printf(
        "first frame shown at: %lld ns\n",
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(firstShown.time_since_epoch()).count()));
    std::printf("frame time: mean %.2f ms, worst %.2f ms over %d frames\n",
                frames > 1 ? total / (frames - 1) : 0.0, worst, frames - 1);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
