// The card and lane colours stay apart for colour-blind players: every pair of colours differs
// clearly (CIE 1976 colour difference in CIELAB) as seen with full protanopia, deuteranopia and
// tritanopia, simulated with the matrices of Machado, Oliveira and Fernandes (2009, severity 1)
// applied to linear sRGB.
#include "app/Palette.h"

#include "app/GameScene.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The smallest difference two colours of one palette may show (CIE76 units; about 2.3 is the
// least a person notices side by side, and 10 a difference seen at a glance).
constexpr float smallestDifference = 15.0f;

struct Vision {
    const char* name;
    glm::mat3 matrix; // on linear sRGB, rows as written (glm takes columns, hence the transpose)
};

const std::array<Vision, 4> visions{{
    {"normal", glm::mat3(1.0f)},
    {"protanopia", glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f,
                                            -0.003882f, -0.048116f, 1.051998f))},
    {"deuteranopia", glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f,
                                              0.047413f, -0.011820f, 0.042940f, 0.968881f))},
    {"tritanopia", glm::transpose(glm::mat3(1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                            0.147602f, 0.004733f, 0.691367f, 0.303900f))},
}};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// CIELAB (D65 white) of an sRGB colour as seen with a vision.
glm::vec3 Seen(glm::vec3 srgb, const Vision& vision) {
    const glm::vec3 linear(ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b));
    const glm::vec3 rgb = glm::clamp(vision.matrix * linear, glm::vec3(0.0f), glm::vec3(1.0f));
    const glm::vec3 xyz(0.4124f * rgb.r + 0.3576f * rgb.g + 0.1805f * rgb.b,
                        0.2126f * rgb.r + 0.7152f * rgb.g + 0.0722f * rgb.b,
                        0.0193f * rgb.r + 0.1192f * rgb.g + 0.9505f * rgb.b);
    const glm::vec3 white(0.95047f, 1.0f, 1.08883f);
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const glm::vec3 n(f(xyz.x / white.x), f(xyz.y / white.y), f(xyz.z / white.z));
    return {116.0f * n.y - 16.0f, 500.0f * (n.x - n.y), 200.0f * (n.y - n.z)};
}

struct Named {
    std::string name;
    glm::vec3 rgb;
};

// Every pair of the palette closer than the smallest difference under some vision.
std::vector<std::string> TooClose(const std::vector<Named>& palette) {
    std::vector<std::string> close;
    for (const Vision& vision : visions) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            for (std::size_t j = i + 1; j < palette.size(); ++j) {
                const float difference =
                    glm::distance(Seen(palette[i].rgb, vision), Seen(palette[j].rgb, vision));
                if (difference < smallestDifference) {
                    close.push_back(palette[i].name + " and " + palette[j].name + " with " + vision.name +
                                    ": " + std::to_string(difference));
                }
            }
        }
    }
    return close;
}

TEST(Palette, CardAndLaneColoursStayApartForColourBlindPlayers) {
    std::vector<Named> cards;
    for (const NamedColour& colour : CardPalette()) {
        cards.push_back({std::string(colour.name), colour.rgb});
    }
    std::vector<Named> lanes;
    for (const GameScene::LaneColour& colour : GameScene::LaneColours()) {
        lanes.push_back({std::string(colour.name), glm::vec3(colour.rgba)});
    }
    EXPECT_EQ(TooClose(cards), std::vector<std::string>{});
    EXPECT_EQ(TooClose(lanes), std::vector<std::string>{});
    EXPECT_GE(lanes.size(), 6u) << "the widest boards have six lanes";

    // The check finds the colours that only colour-normal eyes tell apart: a red and a green of
    // one lightness, and a blue and a violet.
    for (const auto& [first, second] :
         {std::pair{Named{"red", {0.80f, 0.30f, 0.25f}}, Named{"green", {0.45f, 0.52f, 0.20f}}},
          std::pair{Named{"indigo", {0.40f, 0.44f, 0.85f}}, Named{"violet", {0.66f, 0.45f, 0.88f}}}}) {
        const std::vector<std::string> close = TooClose({first, second});
        EXPECT_FALSE(close.empty()) << first.name << " and " << second.name;
        for (const std::string& pair : close) {
            EXPECT_EQ(pair.find("normal"), std::string::npos) << pair;
        }
    }

    // Each normal value has a colour of its own, the special cards theirs.
    for (int value = 1; value <= 13; ++value) {
        EXPECT_EQ(CardColour(static_cast<EntityValue>(value)),
                  cards[static_cast<std::size_t>(value - 1)].rgb);
    }
}

} // namespace
