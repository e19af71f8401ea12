// The window size option and the clamped frame step.
#include "frontend/gl/FrameStep.h"
#include "frontend/sdl/FrontendOptions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

// The separator may be a small or a capital x, and the smallest side accepted is 1. A zero, a
// missing side, a third number, a sign, a space or a side as large as 20000 gives no size at all,
// not a corrected one.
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

// A step of 1/60 s passes unchanged, while 1/30 s and longer come out as maxFrameStep. Negative
// times and NaN become 0; NaN needs its own row because comparisons with it are false.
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

} // namespace
