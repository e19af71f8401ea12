// The game's font: DejaVu Sans, found through fontconfig and drawn with SDL2_ttf. Text comes out
// as a Canvas2D picture just large enough for it, so that card faces, labels and interface text
// are all made the same way. Fonts are opened once per pixel size and kept.
//
// Needs no window: SDL2_ttf draws into memory.
#pragma once

#include "frontend/gl/Canvas2D.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace frontend {

// How the lines of a text of several lines sit against each other.
enum class LineAlignment { Left, Center, Right };

struct TextStyle {
    int pixelSize = 32; // the font's size in pixels (its em height)
    bool bold = false;
    glm::vec4 color{1.0f};
    LineAlignment lines = LineAlignment::Center;
};

class FontLibrary {
public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the family's regular and bold faces through fontconfig and starts SDL2_ttf. False,
    // with an error logged, when no such font is installed or SDL2_ttf cannot start; a
    // different family offered in its place is used with a warning.
    bool Open(std::string_view family = "DejaVu Sans");
    bool IsOpen() const { return open_; }
    const std::string& RegularPath() const { return regularPath_; }
    const std::string& BoldPath() const { return boldPath_; }

    // The text drawn in the style; lines are split at '\n'. An empty picture for an empty text,
    // a size below 1, or when the font is not open (an error is logged once).
    Canvas2D Render(std::string_view text, const TextStyle& style);

    // Measuring, pixels, in the font Render draws with (0 when the font is not open): the width
    // of one line, the height of a line and the distance from one line to the next. A text of n
    // lines is as wide as its widest line and LineHeight + (n - 1) x LineSkip high.
    int LineWidth(std::string_view line, int pixelSize, bool bold = false);
    int LineHeight(int pixelSize, bool bold = false);
    int LineSkip(int pixelSize, bool bold = false);

private:
    _TTF_Font* FontFor(int pixelSize, bool bold);

    bool open_ = false;
    bool warnedClosed_ = false;
    bool ttfStarted_ = false;
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
};

} // namespace frontend
