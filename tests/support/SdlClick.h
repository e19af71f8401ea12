// A left-button press or release at a point of a window's drawable (pixels from the bottom left),
// pushed through SDL's queue in window points, as SDL itself would deliver it.
#pragma once

#include "frontend/sdl/Window.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

namespace testing_sdl {

inline void PushClick(const frontend::Window& window, Uint32 type, glm::vec2 screen) {
    const glm::ivec2 points = window.WindowSize();
    const glm::vec2 scale = glm::vec2(window.DrawableSize()) / glm::vec2(points);
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(screen.x / scale.x);
    event.button.y = static_cast<Sint32>(static_cast<float>(points.y) - screen.y / scale.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

} // namespace testing_sdl
