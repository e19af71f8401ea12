// The picture library and the font: generic pictures built in, the app's own made once on first
// use, text in DejaVu Sans found through fontconfig and drawn with stb_truetype without any
// window, and card faces composed from shapes and text.
#include "engine/scene/Log.h"
#include "frontend/gl/FontLibrary.h"
#include "frontend/gl/PictureLibrary.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using frontend::Canvas2D;
using frontend::PictureLibrary;
using frontend::PictureWrap;
using frontend::TextStyle;

// Counts the pixels whose opacity is at least the threshold, so that tests can compare amounts of
// ink without fixing exact glyph shapes. Each comparison adds 0 or 1. The usual 128 leaves out
// edge pixels that are less than about half covered.
int CountOpaque(const Canvas2D& picture, int threshold = 128) {
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            count += picture.Pixel(x, y).a >= threshold;
        }
    }
    return count;
}

TEST(PictureLibrary, BuiltInPicturesHaveTheirShapesAndTiling) {
    PictureLibrary library;
    const frontend::Picture* white = library.Find("white");
    ASSERT_NE(white, nullptr);
    EXPECT_FALSE(white->image.HasTransparency());
    EXPECT_EQ(white->image.Pixel(0, 0), glm::u8vec4(255));

    const frontend::Picture* circle = library.Find("circle");
    ASSERT_NE(circle, nullptr);
    // Measured on the circle but used for the ring and the rounded rectangle too. If the sizes of
    // these pictures ever drift apart, the sampled points no longer lie in the middle of the other
    // two.
    const int middle = circle->image.Width() / 2;
    EXPECT_EQ(circle->image.Pixel(middle, middle).a, 255);
    EXPECT_EQ(circle->image.Pixel(0, 0).a, 0);
    EXPECT_EQ(library.Find("ring")->image.Pixel(middle, middle).a, 0);
    EXPECT_EQ(library.Find("rounded-rect")->image.Pixel(0, 0).a, 0);
    // Two rows below the top edge rather than on it, so a softened border row does not matter,
    // while the corner checked above must be fully clear.
    EXPECT_EQ(library.Find("rounded-rect")->image.Pixel(middle, 2).a, 255);
    const Canvas2D& glow = library.Find("glow")->image;
    const int centre = glow.Width() / 2;
    // Three points down one column pin the fade without fixing its curve: nearly solid in the
    // centre, weaker 4 pixels from the edge than halfway out, and nothing at all in the corner.
    EXPECT_GT(glow.Pixel(centre, centre).a, 200);
    EXPECT_LT(glow.Pixel(centre, 4).a, glow.Pixel(centre, centre / 2).a) << "it fades towards its edge";
    EXPECT_EQ(glow.Pixel(0, 0).a, 0);

    for (const char* tiling : {"stripe", "belt", "frost"}) {
        const frontend::Picture* picture = library.Find(tiling);
        ASSERT_NE(picture, nullptr) << tiling;
        EXPECT_EQ(picture->wrap, PictureWrap::Repeat) << tiling;
    }
    EXPECT_FALSE(library.Find("belt")->image.HasTransparency()) << "the belt is a solid surface";
    EXPECT_TRUE(library.Find("frost")->image.HasTransparency()) << "frost lets the card show through";
    EXPECT_EQ(library.Find("circle")->wrap, PictureWrap::Clamp);
}

TEST(PictureLibrary, AppPicturesAreMadeOnceOnFirstUseAndAgainWhenReplaced) {
    PictureLibrary library;
    int made = 0;
    // The generator counts its own runs through the captured reference. The count is still 0 after
    // registering, so nothing is drawn until it is asked for, and 1 after two finds and a
    // GenerateAll, so later requests reuse the kept picture.
    ASSERT_TRUE(library.Register("dot", [&](PictureLibrary&) {
        ++made;
        return Canvas2D(2, 2, glm::vec4(1.0f));
    }));
    EXPECT_EQ(made, 0);
    // The number is copied out instead of keeping the picture's pointer, because the comparison
    // happens after a second registration has replaced that picture.
    const std::uint64_t first = library.Find("dot")->version;
    library.Find("dot");
    library.GenerateAll();
    EXPECT_EQ(made, 1);

    // A name already taken is accepted and replaces the old generator. The width of 3 instead of 2
    // shows which of the two made the picture.
    ASSERT_TRUE(library.Register("dot", [](PictureLibrary&) { return Canvas2D(3, 3); }));
    ASSERT_NE(library.Find("dot"), nullptr);
    EXPECT_EQ(library.Find("dot")->image.Width(), 3);
    EXPECT_NE(library.Find("dot")->version, first) << "the new picture is uploaded again";

    // A generator may draw another picture into its own.
    library.Register("badge", [](PictureLibrary& pictures) {
        Canvas2D badge(128, 128);
        // Find is called here while "badge" itself is still being made, so the library has to bear
        // being entered again from inside a generator. The green tint leaves the circle's opaque
        // middle as (0, 255, 0, 255).
        badge.Blit(pictures.Find("circle")->image, 0, 0, {0.0f, 1.0f, 0.0f, 1.0f});
        return badge;
    });
    EXPECT_EQ(library.Find("badge")->image.Pixel(64, 64), glm::u8vec4(0, 255, 0, 255));
}

TEST(PictureLibrary, UnknownEmptyAndSelfMadePicturesAreRefusedWithAMessage) {
    PictureLibrary library;
    engine::LogCapture log;
    EXPECT_EQ(library.Find("nothing"), nullptr);
    EXPECT_EQ(library.Find("nothing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No picture is called \"nothing\"."));
    // Counted before the cases below run, so that whatever they log cannot change the number.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "warned once, not every frame";

    // A generator runs only when its picture is first wanted, so a result without pixels can be
    // refused by Find but not yet by Register.
    library.Register("empty", [](PictureLibrary&) { return Canvas2D(); });
    EXPECT_EQ(library.Find("empty"), nullptr);
    // The inner Find has to return null instead of running the generator again, or the two would
    // call each other without end. The generator then hands back an empty canvas, which is refused
    // just as "empty" was.
    library.Register("loop", [](PictureLibrary& pictures) {
        const frontend::Picture* self = pictures.Find("loop");
        return self != nullptr ? self->image : Canvas2D();
    });
    EXPECT_EQ(library.Find("loop"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The picture \"loop\" is made from itself."));
    // A missing name or a missing generator can be told without drawing anything, so these two are
    // refused at registration.
    EXPECT_FALSE(library.Register("", [](PictureLibrary&) { return Canvas2D(1, 1); }));
    EXPECT_FALSE(library.Register("x", nullptr));
}

class Fonts : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so each test of this fixture
    // may take an open font for granted.
    void SetUp() override { ASSERT_TRUE(fonts.Open()) << "DejaVu Sans is installed by scripts/bootstrap"; }
    frontend::FontLibrary fonts;
};

TEST_F(Fonts, TextIsDrawnInDejaVuSansInItsColour) {
    EXPECT_NE(fonts.RegularPath().find("DejaVuSans"), std::string::npos) << fonts.RegularPath();
    EXPECT_NE(fonts.BoldPath().find("Bold"), std::string::npos) << fonts.BoldPath();

    const Canvas2D play = fonts.Render("Play", {48, false, {0.0f, 1.0f, 0.0f, 1.0f}});
    ASSERT_FALSE(play.Empty());
    EXPECT_GE(play.Height(), 48);
    EXPECT_LE(play.Height(), 64);
    EXPECT_GT(CountOpaque(play), 100);
    bool onlyGreen = true;
    for (int y = 0; y < play.Height(); ++y) {
        for (int x = 0; x < play.Width(); ++x) {
            const glm::u8vec4 pixel = play.Pixel(x, y);
            // Clear pixels are passed over because their colour is never seen. Partly covered edge
            // pixels must still hold exactly (0, 255, 0), which would fail if the colour were
            // multiplied by the coverage.
            onlyGreen = onlyGreen && (pixel.a == 0 || (pixel.r == 0 && pixel.g == 255 && pixel.b == 0));
        }
    }
    EXPECT_TRUE(onlyGreen) << "coverage goes into the opacity, the colour stays exact";

    const Canvas2D half = fonts.Render("Play", {48, false, {1.0f, 1.0f, 1.0f, 0.5f}});
    // Half opacity is 0.5 * 255 = 127.5, which is stored as 127 or 128 at most, so not one pixel
    // may reach 129.
    EXPECT_EQ(CountOpaque(half, 129), 0) << "the colour's opacity scales the glyphs'";

    EXPECT_GT(fonts.Render("Play again", {48}).Width(), play.Width());
    EXPECT_GT(fonts.Render("Two\nlines", {48}).Height(), play.Height() * 3 / 2);
    EXPECT_GT(CountOpaque(fonts.Render("Play", {48, true})), CountOpaque(fonts.Render("Play", {48, false})))
        << "bold strokes are thicker";
    EXPECT_GT(CountOpaque(fonts.Render("\u2665\u2660\u2666\u2663", {64})), 400)
        << "the suits are in the font";
    // Text with nothing to draw and a size of zero both give an empty picture, so callers have to
    // check Empty() before relying on pixels.
    EXPECT_TRUE(fonts.Render("", {48}).Empty());
    EXPECT_TRUE(fonts.Render("Play", {0}).Empty());
}

// The middle of the ink of one band of rows, as a share of the picture's width.
float InkMiddle(const Canvas2D& picture, int fromRow, int toRow) {
    double sum = 0.0;
    double weight = 0.0;
    for (int y = fromRow; y < toRow; ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // Each pixel counts at its centre, weighted by its opacity. A single opaque column at
            // x = 3 in a picture 10 wide gives 3.5 / 10 = 0.35.
            sum += (x + 0.5) * picture.Pixel(x, y).a;
            weight += picture.Pixel(x, y).a;
        }
    }
    // Without ink there is nothing to divide by. The -1 lies below every range the caller tests,
    // so a blank band fails there instead of passing as left-aligned.
    return weight > 0.0 ? static_cast<float>(sum / weight / picture.Width()) : -1.0f;
}

TEST_F(Fonts, PicturesAreAsLargeAsTheMeasuresSayAndLinesSitAsAligned) {
    for (const int size : {12, 31, 48, 112}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << (bold ? " px bold" : " px"));
            const Canvas2D line = fonts.Render("Level 12", {size, bold});
            // Exact equality, not a tolerance: layout works from the measures alone, and a picture
            // one pixel wider would spill out of the box it was fitted to.
            EXPECT_EQ(line.Width(), fonts.LineWidth("Level 12", size, bold));
            EXPECT_EQ(line.Height(), fonts.LineHeight(size, bold));
            EXPECT_GE(fonts.LineSkip(size, bold), fonts.LineHeight(size, bold));
            const Canvas2D lines = fonts.Render("Level 12\nWin", {size, bold});
            EXPECT_EQ(lines.Width(), line.Width()) << "as wide as the widest line";
            // The second line adds one skip, not one height, so spacing between lines counts but
            // none is added after the last.
            EXPECT_EQ(lines.Height(), fonts.LineHeight(size, bold) + fonts.LineSkip(size, bold));
        }
    }
    EXPECT_GT(fonts.LineWidth("AV", 64), 0);
    EXPECT_LT(fonts.LineWidth("AV", 64), fonts.LineWidth("A", 64) + fonts.LineWidth("V", 64))
        << "pairs the font kerns come closer";

    // Coverage keeps a glyph's area at any size, so ink per square pixel of size stays the same
    // unless part of it is cut off at the picture's edge. The underscore lies on the font's
    // lowest line.
    const auto inkPerArea = [&](int size) {
        const Canvas2D text = fonts.Render("__", {size});
        double ink = 0.0;
        for (int y = 0; y < text.Height(); ++y) {
            for (int x = 0; x < text.Width(); ++x) {
                ink += text.Pixel(x, y).a / 255.0;
            }
        }
        // A glyph's area grows with the square of its size, so dividing by it makes 9 and 120
        // pixels comparable.
        return ink / (size * size);
    };
    const double large = inkPerArea(120);
    // At these sizes the underscore is at most a couple of pixels thick, so losing a single row
    // would take away far more than the 15 percent allowed.
    for (const int size : {9, 10, 11, 13, 16, 22, 31}) {
        EXPECT_NEAR(inkPerArea(size), large, large * 0.15)
            << size << " px: nothing below the baseline is cut off";
    }

    struct Case {
        frontend::LineAlignment lines;
        float lo;
        float hi;
    };
    for (const Case& test :
         {Case{frontend::LineAlignment::Left, 0.0f, 0.2f}, Case{frontend::LineAlignment::Center, 0.4f, 0.6f},
          Case{frontend::LineAlignment::Right, 0.8f, 1.0f}}) {
        const Canvas2D text = fonts.Render("i\nWWWWWW", {40, false, glm::vec4(1.0f), test.lines});
        // The first line's band holds only the "i", since the skip is never less than the height.
        // The six wide letters below set the picture's width and so leave the "i" room to move.
        const float middle = InkMiddle(text, 0, fonts.LineHeight(40));
        EXPECT_GE(middle, test.lo) << static_cast<int>(test.lines);
        EXPECT_LE(middle, test.hi) << static_cast<int>(test.lines);
    }
}

TEST(FontLibrary, FilesThatAreNotFontsAreRefusedAndBrokenTextStillDraws) {
    const engine::testing::TempFolder folder;
    const std::string notAFont = (folder.Path() / "font.ttf").string();
    std::ofstream(notAFont) << "not a font at all";
    engine::LogCapture log;
    frontend::FontLibrary fonts;
    EXPECT_FALSE(fonts.OpenFiles(notAFont, notAFont));
    EXPECT_FALSE(fonts.OpenFiles((folder.Path() / "missing.ttf").string(), notAFont));
    EXPECT_FALSE(fonts.IsOpen());
    // One error for each refused call, even though both paths of the first call are bad.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    ASSERT_TRUE(fonts.Open());
    const std::uint64_t installed = fonts.Identity();
    // Three kinds of damage: 0xff never occurs in UTF-8, 0xc3 wants a continuation byte but meets
    // "(", and the last two bytes begin a three-byte character that the string ends too early to
    // finish.
    EXPECT_FALSE(fonts.Render("\xff\xc3(\xe2\x82", {32}).Empty()) << "a broken sequence draws, not crashes";
    // The right side is U+FFFD in UTF-8. Equal widths mean the two leftover bytes count as one
    // character, not as two.
    EXPECT_EQ(fonts.LineWidth("\xe2\x82", 32), fonts.LineWidth("\xef\xbf\xbd", 32))
        << "a cut-off character measures as the replacement character";

    frontend::FontLibrary regularOnly;
    // The regular file is given for both faces, so asking for bold finds no heavier outlines and
    // the strokes have to be thickened.
    ASSERT_TRUE(regularOnly.OpenFiles(fonts.RegularPath(), fonts.RegularPath()));
    EXPECT_NE(regularOnly.Identity(), installed) << "kept pictures follow the font files";
    EXPECT_GT(CountOpaque(regularOnly.Render("Play", {48, true})),
              CountOpaque(regularOnly.Render("Play", {48})))
        << "without a bold face the regular one is thickened";
}

TEST_F(Fonts, CardFacesAreComposedFromShapesAndText) {
    // The library is given the address of the fixture's font, which is already open by then and
    // outlives this local library.
    PictureLibrary library(&fonts);
    library.Register("card", [](PictureLibrary& pictures) {
        Canvas2D face(100, 140, {1.0f, 1.0f, 1.0f, 1.0f});
        face.BlitCentered(pictures.Text("7", {90, true, {0.8f, 0.0f, 0.0f, 1.0f}}), {50.0f, 70.0f});
        return face;
    });
    const frontend::Picture* card = library.Find("card");
    ASSERT_NE(card, nullptr);
    int inked = 0;
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 100; ++x) {
            const glm::u8vec4 pixel = card->image.Pixel(x, y);
            // White paper fails the green test, while the rank's red of 0.8 * 255 = 204 with no
            // green passes. Edge pixels blended too far towards white are left out.
            inked += pixel.r > 150 && pixel.g < 60;
        }
    }
    EXPECT_GT(inked, 300) << "the red rank is printed on the white face";
    EXPECT_EQ(card->image.Pixel(2, 2), glm::u8vec4(255)) << "away from the rank the face stays white";
    EXPECT_FALSE(card->image.HasTransparency());

    // Without a font library behind it, Text still answers, with an empty picture.
    PictureLibrary noFonts;
    EXPECT_TRUE(noFonts.Text("7", {90}).Empty());
}

TEST(FontLibrary, AMissingFamilyIsReplacedWithAWarningAndAClosedFontDrawsNothing) {
    engine::LogCapture log;
    frontend::FontLibrary closed;
    EXPECT_TRUE(closed.Render("Play", {32}).Empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Text cannot be drawn: the font is not open."));

    frontend::FontLibrary other;
    // Opening succeeds although the family is missing, because another font stands in; the warning
    // is the only sign of it.
    ASSERT_TRUE(other.Open("No Such Family Deckline"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Reads the newest entry, so this has to come before anything else that might log.
    EXPECT_NE(log.Entries().back().text.find("\"No Such Family Deckline\" is not installed"),
              std::string::npos)
        << log.Entries().back().text;
    EXPECT_FALSE(other.Render("Play", {32}).Empty());
}

} // namespace
