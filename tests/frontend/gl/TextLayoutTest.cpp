// Interface text fitted to its box with the real font: broken at the spaces, shrunk where a word
// or the lines do not fit, placed by the alignment and scaled with its parents.
#include "frontend/gl/TextLayout.h"

#include "frontend/gl/FontLibrary.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::TextAlignment;
using frontend::FitText;
using frontend::TextLayout;

// Splits the layout's text at its line breaks, so n breaks give n + 1 entries: "Level\ncomplete"
// gives two. Empty text gives one empty entry, and a break at the very end gives an empty last
// one, which the test's check for empty lines would catch.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search result is stored in the condition itself. When no break is left the loop stops
    // with start just past the last one, and the remainder is added after it.
    for (std::size_t end; (end = layout.lines.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(layout.lines.substr(start, end - start));
    }
    lines.push_back(layout.lines.substr(start));
    return lines;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts.Open()) << "DejaVu Sans is installed by scripts/bootstrap"; }
    frontend::FontLibrary fonts;
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndShrinkOnlyWhenTheyMust) {
    const std::string sentence = "Fill the bar with equal cards and they fly away. A mixed bar is sent back.";
    struct Case {
        const char* what;
        std::string text;
        glm::vec2 box;
        int minLines;
        bool shrinks;
    };
    const Case cases[] = {
        {"fits on one line as it is", "Next", {400.0f, 80.0f}, 1, false},
        {"wraps at the spaces in a tall box", sentence, {500.0f, 600.0f}, 3, false},
        {"wraps and shrinks in a low box", sentence, {500.0f, 120.0f}, 2, true},
        {"a word wider than the box shrinks", "Unbelievable", {120.0f, 200.0f}, 1, true},
        {"written line breaks are kept", "Level\ncomplete", {900.0f, 400.0f}, 2, false},
    };
    for (const Case& c : cases) {
        const TextLayout layout = FitText(fonts, c.text, 48, false, c.box);
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(layout.fits);
        EXPECT_LE(layout.size.x, c.box.x);
        EXPECT_LE(layout.size.y, c.box.y);
        // The size asked for is 48, so anything smaller means the text was shrunk. Comparing with
        // the flag checks both directions: text that fits must not be shrunk either.
        EXPECT_EQ(layout.pixelSize < 48, c.shrinks) << layout.pixelSize;
        const std::vector<std::string> lines = Lines(layout);
        EXPECT_GE(static_cast<int>(lines.size()), c.minLines) << layout.lines;
        std::string words;
        for (const std::string& line : lines) {
            EXPECT_LE(fonts.LineWidth(line, layout.pixelSize), c.box.x) << line;
            EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << '"' << line << '"';
            // Joining the lines with single spaces undoes the wrapping. A word broken in two would
            // come back with a space inside it and no longer match the expected text, in which
            // written breaks are turned into spaces as well.
            words += (words.empty() ? "" : " ") + line;
        }
        std::string expected = c.text;
        std::replace(expected.begin(), expected.end(), '\n', ' ');
        EXPECT_EQ(words, expected) << "no word is lost or split";
        // The lines are drawn at the size they were measured at.
        const frontend::Canvas2D drawn = fonts.Render(layout.lines, {layout.pixelSize});
        EXPECT_EQ(glm::vec2(drawn.Width(), drawn.Height()), layout.size);
    }
    // At the largest size that fits: one size up, a wrapped text no longer would.
    const TextLayout shrunk = FitText(fonts, sentence, 48, false, {500.0f, 120.0f});
    // Starts the search from another size and must end at the same one. If a larger size that fits
    // had been passed over the first time, this search could settle on it and the two would
    // differ.
    const TextLayout larger = FitText(fonts, sentence, shrunk.pixelSize + 3, false, {500.0f, 120.0f});
    EXPECT_EQ(larger.pixelSize, shrunk.pixelSize);

    EXPECT_EQ(FitText(fonts, "", 48, false, {100.0f, 100.0f}).size, glm::vec2(0.0f));
    const TextLayout none = FitText(fonts, "Play", 48, false, {0.0f, 0.0f});
    EXPECT_FALSE(none.fits) << "a box with no room fits nothing";
    // Even when nothing fits the text is handed back unchanged, so a caller has to look at fits
    // and not at whether lines is empty.
    EXPECT_EQ(none.lines, "Play");
}

TEST_F(TextLayoutTest, LinesArePlacedByTheAlignmentAndScaledWithTheirParents) {
    const engine::Rect box{{100.0f, 200.0f}, {300.0f, 260.0f}}; // 200 x 60
    TextLayout layout;
    // Only the size matters for placing, so no text is set. The odd height leaves 60 - 21 = 39
    // pixels spare, and half of that would start the middle rows at 219.5; the expected 220 shows
    // the corner moved to a whole pixel.
    layout.size = {50.0f, 21.0f};
    const std::pair<TextAlignment, glm::vec2> cases[] = {
        {TextAlignment::TopLeft, {100.0f, 239.0f}},     {TextAlignment::Top, {175.0f, 239.0f}},
        {TextAlignment::TopRight, {250.0f, 239.0f}},    {TextAlignment::Left, {100.0f, 220.0f}},
        {TextAlignment::Center, {175.0f, 220.0f}},      {TextAlignment::Right, {250.0f, 220.0f}},
        {TextAlignment::BottomLeft, {100.0f, 200.0f}},  {TextAlignment::Bottom, {175.0f, 200.0f}},
        {TextAlignment::BottomRight, {250.0f, 200.0f}},
    };
    for (const auto& [alignment, corner] : cases) {
        const engine::Rect placed = frontend::PlaceLines(layout, alignment, box, glm::vec2(1.0f));
        EXPECT_EQ(placed.min, corner) << static_cast<int>(alignment) << ": whole pixels at the own scale";
        EXPECT_EQ(placed.Size(), layout.size);
    }

    // A panel half grown in: the element's rectangle is half its size, and so are the lines,
    // in the same place within it.
    const engine::Rect half{{150.0f, 215.0f}, {250.0f, 245.0f}};
    // The shown rectangle is 100 x 30; divided by the scale of 0.5 it is the full 200 x 60 again,
    // which is the box the text is fitted to.
    EXPECT_EQ(frontend::LayoutBox(half, glm::vec2(0.5f)), box.Size());
    const engine::Rect scaled = frontend::PlaceLines(layout, TextAlignment::TopLeft, half, glm::vec2(0.5f));
    // The lines are 21 * 0.5 = 10.5 high and hang from the top edge at 245, which gives 234.5.
    // Below full scale the corner is not rounded to whole pixels.
    EXPECT_EQ(scaled.min, glm::vec2(150.0f, 234.5f));
    EXPECT_EQ(scaled.Size(), layout.size * 0.5f);

    // The element's text laid out once for its box at full size whatever the scale.
    engine::Text text;
    text.SetText("Tap a card to send it to the bar");
    text.SetFontSize(46.0f);
    const frontend::PlacedText full =
        frontend::PlaceText(fonts, text, {{0.0f, 0.0f}, {340.0f, 35.0f}}, glm::vec2(1.0f), 0.5f);
    // This is the rectangle above at half size about the same centre: 170 x 17.5, which divided by
    // 0.5 is 340 x 35 again. Fitting to the small rectangle instead could change the breaks and
    // the letter size while a panel grows.
    const frontend::PlacedText shrinking =
        frontend::PlaceText(fonts, text, {{85.0f, 8.75f}, {255.0f, 26.25f}}, glm::vec2(0.5f), 0.5f);
    EXPECT_EQ(shrinking.layout.lines, full.layout.lines);
    EXPECT_EQ(shrinking.layout.pixelSize, full.layout.pixelSize);
    EXPECT_LE(full.ink.Size().x, 340.0f);
}

} // namespace
