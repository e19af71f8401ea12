// The game's font: DejaVu Sans, drawn by stb_truetype from the font's files, the same way on the
// desktop and in the browser (only where the files come from differs, see FontFiles.h). Text
// comes out as a Canvas2D picture just large enough for it, so that card faces, labels and
// interface text are all made the same way.
//
// Needs no window: the glyphs are drawn into memory.
#pragma once

#include "frontend/gl/Canvas2D.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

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
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds the family's regular and bold faces (FindFontFiles) and reads them. False, with an
    // error logged, when no such font is there or its file cannot be read; a different family
    // offered in its place is used with a warning.
    bool Open(std::string_view family = "DejaVu Sans");
    // Reads the two files given; false, with an error logged, when either is not a font.
    bool OpenFiles(const std::string& regularPath, const std::string& boldPath);
    bool IsOpen() const { return regular_ != nullptr; }
    const std::string& RegularPath() const { return regularPath_; }
    const std::string& BoldPath() const { return boldPath_; }
    // A hash of what decides how text looks: the way glyphs are drawn and the font files (path,
    // size and time), for keys of kept pictures.
    std::uint64_t Identity() const;

    // The text drawn in the style; lines are split at '\n'. An empty picture for an empty text,
    // a size below 1, or when the font is not open (an error is logged once).
    Canvas2D Render(std::string_view text, const TextStyle& style);

    // Measuring, pixels, in the font Render draws with (0 when the font is not open): the width
    // of one line, the height of a line and the distance from one line to the next. A text of n
    // lines is as wide as its widest line and LineHeight + (n - 1) x LineSkip high.
    int LineWidth(std::string_view line, int pixelSize, bool bold = false);
    int LineHeight(int pixelSize, bool bold = false);
    int LineSkip(int pixelSize, bool bold = false);

    struct Face; // one font file, read and ready to draw from

private:
    Face* FaceFor(bool bold) const;

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_; // null when the family has no bold file: the regular one is thickened
    bool warnedClosed_ = false;
    std::string regularPath_;
    std::string boldPath_;
};

} // namespace frontend
