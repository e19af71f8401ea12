// A picture with a clear middle or clear corners is drawn as a band: every texel that shows, and
// the texels the filtering reads next to it, must lie inside the band's triangles, which must not
// overlap, and the band must leave out what is clear.
#include "frontend/gl/ClearParts.h"

#include "frontend/gl/Canvas2D.h"

#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <gtest/gtest.h>

namespace {

using frontend::Canvas2D;
using frontend::Triangle2;

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool Inside(const Triangle2& t, glm::vec2 p) {
    const float a = Cross(t[0], t[1], p);
    const float b = Cross(t[1], t[2], p);
    const float c = Cross(t[2], t[0], p);
    const float slack = 1e-6f;
    return (a >= -slack && b >= -slack && c >= -slack) || (a <= slack && b <= slack && c <= slack);
}

float Area(const Triangle2& t) {
    return std::abs(Cross(t[0], t[1], t[2])) * 0.5f;
}

struct Case {
    const char* what;
    int width;
    int height;
    std::function<void(Canvas2D&)> draw;
    float mostArea; // of the whole picture, that the band may cover
};

TEST(ClearParts, TheBandCoversEveryTexelThatShowsAndLeavesOutTheClearParts) {
    const glm::vec4 white(1.0f);
    const Case cases[] = {
        {"a thin ring", 128, 128,
         [&](Canvas2D& c) {
             c.StrokeCircle({64.0f, 64.0f}, 54.0f, 12.0f, white);
         },
         0.70f},
        {"a ring in a wide picture", 192, 96,
         [&](Canvas2D& c) {
             c.StrokeCircle({96.0f, 48.0f}, 40.0f, 6.0f, white);
         },
         0.80f},
        {"a disc", 128, 128,
         [&](Canvas2D& c) {
             c.FillCircle({64.0f, 64.0f}, 62.0f, white);
         },
         0.95f},
        {"a ring off the middle", 128, 128,
         [&](Canvas2D& c) {
             c.StrokeCircle({40.0f, 70.0f}, 30.0f, 8.0f, white);
         },
         1.0f},
        {"opaque all over", 64, 64, [&](Canvas2D& c) { c.FillRect(0.0f, 0.0f, 64.0f, 64.0f, white); }, 1.0f},
        {"nothing at all", 64, 64, [](Canvas2D&) {}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas2D picture(c.width, c.height);
        c.draw(picture);
        std::vector<Triangle2> band;
        frontend::BandTriangles(frontend::FindClearParts(picture), band);
        ASSERT_FALSE(band.empty());
        float area = 0.0f;
        for (const Triangle2& t : band) {
            area += Area(t);
        }
        EXPECT_LE(area, c.mostArea + 1e-4f);
        EXPECT_LE(area, 1.0f + 1e-4f) << "the triangles overlap";
        // Bilinear filtering reads the texels on either side of a pixel's point: a point within a
        // texel and a half of a texel that shows must be drawn.
        const glm::vec2 size(static_cast<float>(c.width), static_cast<float>(c.height));
        int missed = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (picture.Pixel(x, y).a == 0) {
                    continue;
                }
                for (const float dx : {-1.5f, 0.0f, 1.5f}) {
                    for (const float dy : {-1.5f, 0.0f, 1.5f}) {
                        const glm::vec2 point =
                            glm::clamp((glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f +
                                        glm::vec2(dx, dy)) /
                                           size,
                                       0.0f, 1.0f);
                        bool covered = false;
                        for (const Triangle2& t : band) {
                            covered = covered || Inside(t, point);
                        }
                        missed += covered ? 0 : 1;
                    }
                }
            }
        }
        EXPECT_EQ(missed, 0);
    }
}

} // namespace
