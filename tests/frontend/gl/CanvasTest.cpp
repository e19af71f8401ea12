// Pictures drawn in memory: smooth-edged shapes, blending over what is there, pasting, and the
// PNG and PPM files they are saved as (read back by an independent decoder).
#include "frontend/gl/Canvas2D.h"
#include "frontend/gl/ImageFile.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using engine::testing::TempFolder;
using frontend::Canvas2D;

// Draws on in-memory canvases and reads single pixels back, then saves pictures and compares the
// files with what ImageMagick decodes from them. Expected coverage is worked out at pixel centres,
// so pixel (52, 32) stands for the point (52.5, 32.5), with y growing downwards. Drawing colours
// go in as floats from 0 to 1, while pixels are set and read as bytes from 0 to 255. The file
// tests that save write into a temporary folder.
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};

TEST(Canvas, ShapesCoverTheirInsideWithASmoothEdgeAndLeaveTheRestAlone) {
    Canvas2D circle(64, 64);
    circle.FillCircle({32.0f, 32.0f}, 20.25f, red);
    EXPECT_EQ(circle.Pixel(32, 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(circle.Pixel(2, 2), glm::u8vec4(0)) << "outside stays clear";
    // The pixel the edge crosses (its centre a quarter pixel outside) is partly covered.
    const int edgeAlpha = circle.Pixel(52, 32).a;
    EXPECT_GT(edgeAlpha, 0);
    EXPECT_LT(edgeAlpha, 255);

    Canvas2D ring(64, 64);
    // The width is centred on the radius, so the band runs from 17 to 23; pixel (32, 12) lies
    // about 19.5 from the centre, well inside it.
    ring.StrokeCircle({32.0f, 32.0f}, 20.0f, 6.0f, red);
    EXPECT_EQ(ring.Pixel(32, 32).a, 0) << "a ring is open in the middle";
    EXPECT_EQ(ring.Pixel(32, 12).a, 255);

    Canvas2D rounded(100, 60);
    rounded.FillRoundedRect(0.0f, 0.0f, 100.0f, 60.0f, 20.0f, red);
    // The centre of the corner arc is (20, 20), about 27.6 from this pixel's centre and so well
    // beyond the radius of 20.
    EXPECT_EQ(rounded.Pixel(0, 0).a, 0) << "the corner is cut off";
    EXPECT_EQ(rounded.Pixel(99, 59).a, 0);
    EXPECT_EQ(rounded.Pixel(50, 0).a, 255) << "the straight edge is full";
    EXPECT_EQ(rounded.Pixel(0, 30).a, 255);

    Canvas2D triangle(40, 40);
    // The long side is the line x + y = 40: pixel (5, 5) sums to 11 at its centre, pixel (35, 35)
    // to 71.
    triangle.FillPolygon({{0.0f, 0.0f}, {40.0f, 0.0f}, {0.0f, 40.0f}}, red);
    EXPECT_EQ(triangle.Pixel(5, 5).a, 255);
    EXPECT_EQ(triangle.Pixel(35, 35).a, 0);

    Canvas2D line(40, 40);
    line.StrokeLine({5.0f, 20.0f}, {35.0f, 20.0f}, 4.0f, red);
    EXPECT_EQ(line.Pixel(20, 19).a, 255);
    EXPECT_EQ(line.Pixel(20, 25).a, 0);
    // This pixel's centre is 4.5 past the end, more than half the line width, so even a round cap
    // would not reach it.
    EXPECT_EQ(line.Pixel(39, 20).a, 0) << "the line stops at its end";
}

TEST(Canvas, ColoursBlendOverWhatIsThere) {
    Canvas2D picture(4, 1, blue);
    picture.FillRect(0.0f, 0.0f, 2.0f, 1.0f, {1.0f, 0.0f, 0.0f, 0.5f});
    const glm::u8vec4 mixed = picture.Pixel(0, 0);
    // Half of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(mixed.a, 255) << "over an opaque pixel the result stays opaque";
    EXPECT_EQ(picture.Pixel(2, 0), glm::u8vec4(0, 0, 255, 255)) << "outside the rectangle";

    Canvas2D clear(1, 1);
    // The stored colour is not multiplied by its alpha: 0.2 x 255 stays 51 instead of dropping to
    // about 26. The alpha of 127.5 rounds up to 128.
    clear.FillRect(0.0f, 0.0f, 1.0f, 1.0f, {0.2f, 0.4f, 0.6f, 0.5f});
    EXPECT_EQ(clear.Pixel(0, 0), glm::u8vec4(51, 102, 153, 128))
        << "over nothing the colour keeps its own value";
    EXPECT_TRUE(clear.HasTransparency());
    EXPECT_FALSE(picture.HasTransparency());
}

TEST(Canvas, PastingTintsThePictureAndCutsItAtTheEdges) {
    Canvas2D stamp(3, 3, {1.0f, 1.0f, 1.0f, 1.0f});
    // Replaces the pixel instead of blending; blending a clear colour over white would leave the
    // stamp without a hole.
    stamp.SetPixel(1, 1, {0, 0, 0, 0});
    Canvas2D target(4, 4, {0.0f, 0.0f, 0.0f, 1.0f});
    // The stamp would cover columns and rows 2 to 4, but the target ends at 3. Its clear middle
    // (1, 1) lands on (3, 3), and the tint turns its white into green.
    target.Blit(stamp, 2, 2, {0.0f, 1.0f, 0.0f, 1.0f}); // hangs over the right and bottom edges
    EXPECT_EQ(target.Pixel(2, 2), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(target.Pixel(3, 3), glm::u8vec4(0, 0, 0, 255))
        << "the stamp's clear middle lets the black through";
    EXPECT_EQ(target.Pixel(1, 1), glm::u8vec4(0, 0, 0, 255));

    Canvas2D centred(5, 5);
    // A one-pixel picture centred on (2.5, 2.5) has its corner at (2, 2), so it fills exactly that
    // pixel.
    centred.BlitCentered(Canvas2D(1, 1, red), {2.5f, 2.5f});
    EXPECT_EQ(centred.Pixel(2, 2), glm::u8vec4(255, 0, 0, 255));
}

// A picture as the ImageMagick decoder reads it back, RGB rows top first; empty when it fails.
std::string DecodeWithConvert(const std::string& path, int& width, int& height) {
    // Eight bits a channel and no header give exactly width x height x 3 bytes. The error output
    // is dropped so that a failed decode yields no text in place of pixels.
    const std::string command = "convert '" + path + "' -depth 8 rgb:- 2>/dev/null";
    std::string bytes = testsupport::CommandOutput(command);
    const std::string size =
        testsupport::CommandOutput("identify -format '%w %h' '" + path + "' 2>/dev/null");
    // Clears both values even when just one number was read, so a failed size query cannot pass
    // for a real size.
    if (std::sscanf(size.c_str(), "%d %d", &width, &height) != 2) {
        width = height = 0;
    }
    return bytes;
}

TEST(ImageFiles, PngAndPpmFilesHoldEveryPixel) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "WebAssembly starts no processes: ImageMagick cannot be asked";
#endif
    if (std::system("command -v convert >/dev/null 2>&1 && command -v identify >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick is not installed (scripts/bootstrap installs it)";
    }
    // Larger than one stored deflate block (65535 bytes), with every channel varying.
    Canvas2D picture(150, 130);
    // Red holds the column and green the row, so shifted, swapped or flipped pixels show up. Both
    // fit a byte (at most 149 and 129); blue wraps, as at (100, 50), where 850 becomes 82. Full
    // alpha keeps transparency out of the comparison.
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            picture.SetPixel(x, y,
                             {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                              static_cast<std::uint8_t>((x * 7 + y * 3) & 0xFF), 255});
        }
    }
    TempFolder folder;
    for (const std::string name : {"picture.png", "picture.ppm"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder.Path() / name).string();
        ASSERT_TRUE(frontend::SavePicture(picture, path));
        int width = 0;
        int height = 0;
        const std::string rgb = DecodeWithConvert(path, width, height);
        ASSERT_EQ(width, 150);
        ASSERT_EQ(height, 130);
        // Asserted, not just expected, because the loops below index the decoded bytes by these
        // dimensions.
        ASSERT_EQ(rgb.size(), 150u * 130u * 3u);
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::u8vec4 want = picture.Pixel(x, y);
                const auto at = static_cast<std::size_t>(y * width + x) * 3;
                // The casts matter where char is signed: a byte of 200 would otherwise read as -56
                // and never match. Mismatches are counted so that a bad file gives one failure,
                // not thousands.
                wrong += static_cast<std::uint8_t>(rgb[at]) != want.r ||
                         static_cast<std::uint8_t>(rgb[at + 1]) != want.g ||
                         static_cast<std::uint8_t>(rgb[at + 2]) != want.b;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageFiles, NothingIsWrittenForAnEmptyPictureOrAnUnwritablePath) {
    TempFolder folder;
    EXPECT_FALSE(frontend::SavePicture(Canvas2D(), (folder.Path() / "empty.png").string()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "empty.png"));
    // The parent folder does not exist, and saving is expected to fail instead of creating it.
    EXPECT_FALSE(frontend::SavePicture(Canvas2D(2, 2), (folder.Path() / "missing" / "x.png").string()));
    EXPECT_TRUE(frontend::EncodePng(Canvas2D()).empty());
}

// A name whose ending is neither .png nor .ppm is refused rather than filled with a PNG: a
// .bmp file that holds a PNG is a file no viewer of .bmp reads.
TEST(ImageFiles, OnlyTheFormatsWrittenAreAccepted) {
    TempFolder folder;
    // The last ending decides, so a .png earlier in the name does not help, and a name with no
    // ending is refused too.
    for (const char* name : {"shot.bmp", "shot.jpg", "shot", "shot.png.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(frontend::IsPictureFileName(name));
        EXPECT_FALSE(frontend::SavePicture(Canvas2D(2, 2), (folder.Path() / name).string()));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / name));
    }
    // Upper-case endings count as well.
    for (const char* name : {"shot.png", "SHOT.PNG", "shot.ppm"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(frontend::IsPictureFileName(name));
        EXPECT_TRUE(frontend::SavePicture(Canvas2D(2, 2), (folder.Path() / name).string()));
    }
}

} // namespace
