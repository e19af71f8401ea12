/*
 * Lays text out in two stages: the font size and line breaks are searched for in a box without the
 * parents' scaling, then the finished block is aligned in that box and scaled onto the screen. The
 * search measures real lines at each size it tries, and the last size tried is what the layout
 * holds. Coordinates grow upwards, so the top of a rectangle is its max.y.
 */
#include "frontend/gl/TextLayout.h"

#include "frontend/gl/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {

namespace {

// Breaks the text onto lines no wider than `width` at this size; false when a word alone is
// wider.
bool BreakLines(FontLibrary& fonts, std::string_view text, int pixelSize, bool bold, float width,
                std::vector<std::string>& lines, float& widest) {
    lines.clear();
    widest = 0.0f;
    const auto measure = [&](const std::string& line) {
        return static_cast<float>(fonts.LineWidth(line, pixelSize, bold));
    };
    std::size_t start = 0;
    // The end itself is a valid start, so a text ending in a line break keeps its last, empty
    // line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string word(paragraph.substr(at, space - at));
            at = space + 1;
            // Spaces in a row give empty words; skipping them leaves one space between words and
            // none at the ends of a line.
            if (word.empty()) {
                continue;
            }
            const float wordWidth = measure(word);
            if (wordWidth > width) {
                // The lines gathered so far stay in `lines`, incomplete, so after false they are
                // no layout.
                return false;
            }
            std::string longer = line.empty() ? word : line + " " + word;
            const float longerWidth = measure(longer);
            // The first word needs no second check, since it was just found to fit alone.
            if (line.empty() || longerWidth <= width) {
                line = std::move(longer);
                widest = std::max(widest, line == word ? wordWidth : longerWidth);
            } else {
                lines.push_back(std::move(line));
                line = word;
                widest = std::max(widest, wordWidth);
            }
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

} // namespace

TextLayout FitText(FontLibrary& fonts, std::string_view text, int pixelSize, bool bold, glm::vec2 box) {
    TextLayout layout;
    layout.pixelSize = std::max(pixelSize, 1);
    if (text.empty()) {
        return layout;
    }
    std::vector<std::string> lines;
    float widest = 0.0f;
    // Each call overwrites the lines, their width and the layout's size, whether it fits or not,
    // so the last call decides what is returned.
    const auto tryAt = [&](int size, float width) {
        const bool wordsFit = BreakLines(fonts, text, size, bold, width, lines, widest);
        const auto count = static_cast<int>(lines.size());
        const auto height =
            static_cast<float>(fonts.LineHeight(size, bold) + (count - 1) * fonts.LineSkip(size, bold));
        layout.pixelSize = size;
        layout.size = {widest, height};
        return wordsFit && height <= box.y;
    };
    // Down in steps of a sixteenth until the lines fit, then up a pixel at a time to the largest
    // size that does.
    int tooLarge = layout.pixelSize + 1;
    // Asked for 40 with 37 the largest that fits: 40 and 38 fail, 36 fits, then 37 is tried and
    // kept, and 38 is not tried again because it is `tooLarge`.
    int size = layout.pixelSize;
    while (!tryAt(size, box.x)) {
        if (size == 1) {
            // Not even the smallest size fits: the text is drawn whole, on the lines written in it.
            layout.fits = false;
            // So wide a box breaks lines nowhere but at the written line breaks.
            tryAt(1, 1.0e9f);
            tooLarge = 1;
            break;
        }
        tooLarge = size;
        // Below 16 the division gives 0, so the step is held at one pixel and the search reaches
        // 1.
        size = std::max(1, size - std::max(1, size / 16));
    }
    if (layout.fits) {
        for (int larger = size + 1; larger < tooLarge && tryAt(larger, box.x); ++larger) {
            size = larger;
        }
        // The climb may have ended on a size that failed, so the kept size is laid out again.
        tryAt(size, box.x);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        layout.lines += (i == 0 ? "" : "\n") + lines[i];
    }
    return layout;
}

glm::vec2 AlignIn(const engine::Rect& rect, glm::vec2 size, engine::TextAlignment alignment) {
    using engine::TextAlignment;
    float x = rect.Center().x - size.x * 0.5f;
    float y = rect.Center().y - size.y * 0.5f;
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
        x = rect.min.x;
        break;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight:
        x = rect.max.x - size.x;
        break;
    default:
        break;
    }
    switch (alignment) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
        y = rect.max.y - size.y;
        break;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight:
        y = rect.min.y;
        break;
    default:
        break;
    }
    return {x, y};
}

// Undoes the parents' scaling: 60 pixels at scale 0.3 give a box of 200. A negative scale counts
// by its size, and a zero scale gives a side of 0 instead of a division by zero.
glm::vec2 LayoutBox(const engine::Rect& screenRect, glm::vec2 scale) {
    // Whole pixels, so that a panel growing in keeps one box (and one set of lines) however the
    // division by its scale rounds.
    const glm::vec2 magnitude = glm::abs(scale);
    return {magnitude.x > 0.0f ? std::round(screenRect.Size().x / magnitude.x) : 0.0f,
            magnitude.y > 0.0f ? std::round(screenRect.Size().y / magnitude.y) : 0.0f};
}

// Rounds to the nearest pixel: 15 units at 1.25 pixels each ask for 19. A result below 1 is raised
// to 1 by FitText.
int RequestedPixels(const engine::Text& text, float canvasScale) {
    return static_cast<int>(std::lround(text.FontSize() * canvasScale));
}

// A rectangle 100 wide starting at 100 with scale 0.5 has a box 200 wide; centred lines of 80
// start at 60 in it, so they span 130 to 170 on the screen.
engine::Rect PlaceLines(const TextLayout& layout, engine::TextAlignment alignment,
                        const engine::Rect& screenRect, glm::vec2 scale) {
    const glm::vec2 magnitude = glm::abs(scale);
    const glm::vec2 box = LayoutBox(screenRect, scale);
    const glm::vec2 at = AlignIn({{0.0f, 0.0f}, box}, layout.size, alignment);
    // Whole pixels at the interface's own scale, so that the glyphs stay crisp when nothing
    // scales the text.
    glm::vec2 min = screenRect.min + at * magnitude;
    if (magnitude == glm::vec2(1.0f)) {
        min = glm::round(min);
    }
    return {min, min + layout.size * magnitude};
}

// Takes the same steps with the same regular font as the interface renderer, so the ink box is
// where the text is drawn.
PlacedText PlaceText(FontLibrary& fonts, const engine::Text& text, const engine::Rect& screenRect,
                     glm::vec2 scale, float canvasScale) {
    PlacedText placed;
    placed.layout = FitText(fonts, text.GetText(), RequestedPixels(text, canvasScale), false,
                            LayoutBox(screenRect, scale));
    placed.ink = PlaceLines(placed.layout, text.Alignment(), screenRect, scale);
    return placed;
}

} // namespace frontend
