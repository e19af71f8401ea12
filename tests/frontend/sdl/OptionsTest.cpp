// The window size option, the clamped frame step and where interface text sits in its box.
#include "frontend/sdl/FrameStep.h"
#include "frontend/sdl/FrontendOptions.h"
#include "frontend/sdl/UiRenderer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

TEST(ParseWindowSize, WholeSizesOnly) {
    const std::pair<const char*, std::optional<glm::ivec2>> cases[] = {
        {"540x960", glm::ivec2(540, 960)},
        {"1080X1920", glm::ivec2(1080, 1920)},
        {"1x1", glm::ivec2(1, 1)},
        {"0x960", std::nullopt},
        {"540", std::nullopt},
        {"x960", std::nullopt},
        {"540x", std::nullopt},
        {"540x960x2", std::nullopt},
        {"-5x10", std::nullopt},
        {"540x 960", std::nullopt},
        {"20000x10", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, size] : cases) {
        EXPECT_EQ(frontend::ParseWindowSize(text), size) << text;
    }
}

TEST(ClampFrameStep, AStallNeverMakesOneGiantStep) {
    const std::pair<double, float> cases[] = {
        {1.0 / 60.0, 1.0f / 60.0f},
        {1.0 / 30.0, frontend::maxFrameStep},
        {0.5, frontend::maxFrameStep},
        {12.0, frontend::maxFrameStep},
        {0.0, 0.0f},
        {-0.01, 0.0f},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    for (const auto& [measured, step] : cases) {
        EXPECT_FLOAT_EQ(frontend::ClampFrameStep(measured), step) << measured;
    }
}

TEST(PlaceText, AlignmentPutsTheTextAgainstTheEdgesItNames) {
    using engine::TextAlignment;
    const engine::Rect box{{100.0f, 200.0f}, {300.0f, 260.0f}}; // 200 x 60
    const glm::vec2 size(50.0f, 21.0f);
    const std::pair<TextAlignment, glm::vec2> cases[] = {
        {TextAlignment::TopLeft, {100.0f, 239.0f}},     {TextAlignment::Top, {175.0f, 239.0f}},
        {TextAlignment::TopRight, {250.0f, 239.0f}},    {TextAlignment::Left, {100.0f, 220.0f}},
        {TextAlignment::Center, {175.0f, 220.0f}},      {TextAlignment::Right, {250.0f, 220.0f}},
        {TextAlignment::BottomLeft, {100.0f, 200.0f}},  {TextAlignment::Bottom, {175.0f, 200.0f}},
        {TextAlignment::BottomRight, {250.0f, 200.0f}},
    };
    for (const auto& [alignment, corner] : cases) {
        EXPECT_EQ(frontend::UiRenderer::PlaceText(box, size, alignment), corner)
            << static_cast<int>(alignment);
    }
}

} // namespace
