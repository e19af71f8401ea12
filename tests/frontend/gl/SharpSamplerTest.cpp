// How large a drawing shows its picture, which decides between bilinear filtering from the
// full-size picture and filtering between its smaller levels: a table of drawings in flat and
// perspective views with what one screen pixel spans of the picture.
#include "frontend/gl/SharpSampler.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

using frontend::TexelsPerPixel;

const glm::vec2 viewport(1000.0f, 1000.0f);
const glm::mat4 flat = glm::ortho(0.0f, 1000.0f, 0.0f, 1000.0f); // one unit a pixel

struct Drawing {
    const char* what;
    glm::vec3 positions[3];
    glm::vec2 uvs[3];
    glm::vec2 texture;
    glm::mat4 transform;
    float texels; // expected; below 0 for "nothing to measure"
};

TEST(TexelsPerPixel, MeasuresWhatOnePixelSpansOfThePicture) {
    const glm::mat4 perspective = glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
                                  glm::lookAt(glm::vec3(0, 0, 0), {0, 0, -1}, {0, 1, 0});
    const Drawing drawings[] = {
        {"a 128 picture on 128 pixels",
         {{10, 10, 0}, {138, 10, 0}, {138, 138, 0}},
         {{0, 0}, {1, 0}, {1, 1}},
         {128, 128},
         flat,
         1.0f},
        {"on 64 pixels: two texels a pixel",
         {{10, 10, 0}, {74, 10, 0}, {74, 74, 0}},
         {{0, 0}, {1, 0}, {1, 1}},
         {128, 128},
         flat,
         2.0f},
        {"on 512 pixels: a quarter",
         {{0, 0, 0}, {512, 0, 0}, {512, 512, 0}},
         {{0, 0}, {1, 0}, {1, 1}},
         {128, 128},
         flat,
         0.25f},
        {"squeezed one way only: the worse way counts",
         {{0, 0, 0}, {256, 0, 0}, {256, 32, 0}},
         {{0, 0}, {1, 0}, {1, 1}},
         {128, 128},
         flat,
         4.0f},
        {"repeated four times across",
         {{0, 0, 0}, {128, 0, 0}, {128, 128, 0}},
         {{0, 0}, {4, 0}, {4, 1}},
         {128, 128},
         flat,
         4.0f},
        {"one colour of a palette: not stretched",
         {{0, 0, 0}, {300, 0, 0}, {300, 300, 0}},
         {{0.25f, 0.75f}, {0.25f, 0.75f}, {0.25f, 0.75f}},
         {64, 64},
         flat,
         0.0f},
        {"a gradient along one way",
         {{0, 0, 0}, {640, 0, 0}, {640, 640, 0}},
         {{0.25f, 0}, {0.25f, 0}, {0.25f, 1}},
         {64, 64},
         flat,
         0.1f},
        // 1 unit a side at distance 1 under 90 degrees is 500 pixels; at distance 10, 50.
        {"near in perspective",
         {{-0.5f, -0.5f, -1}, {0.5f, -0.5f, -1}, {0.5f, 0.5f, -1}},
         {{0, 0}, {1, 0}, {1, 1}},
         {500, 500},
         perspective,
         1.0f},
        {"far in perspective",
         {{-0.5f, -0.5f, -10}, {0.5f, -0.5f, -10}, {0.5f, 0.5f, -10}},
         {{0, 0}, {1, 0}, {1, 1}},
         {500, 500},
         perspective,
         10.0f},
        // At its far corner (distance 4) a step down the screen crosses 0.4 texels across it and
        // 1.07 along it; at its near edge the same step crosses a fraction of that.
        {"a floor running away: its far end in view counts",
         {{-1, -1, -1}, {1, -1, -1}, {1, -1, -4}},
         {{0, 0}, {1, 0}, {1, 1}},
         {100, 100},
         perspective,
         1.139f},
        {"behind the eye",
         {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}},
         {{0, 0}, {1, 0}, {1, 1}},
         {128, 128},
         perspective,
         -1.0f},
        {"seen edge on",
         {{0, 0, -1}, {0, 0, -2}, {0, 1, -2}},
         {{0, 0}, {1, 0}, {1, 1}},
         {128, 128},
         glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
             glm::lookAt(glm::vec3(0, 0.5f, 0), {0, 0.5f, -1}, {0, 1, 0}),
         -1.0f},
    };
    for (const Drawing& drawing : drawings) {
        const float measured =
            TexelsPerPixel(drawing.positions, drawing.uvs, drawing.texture, drawing.transform, viewport);
        if (drawing.texels < 0.0f) {
            EXPECT_LT(measured, 0.0f) << drawing.what;
        } else {
            EXPECT_NEAR(measured, drawing.texels, drawing.texels * 0.02f + 1e-4f) << drawing.what;
        }
    }
}

} // namespace
