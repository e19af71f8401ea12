/*
 * Turns text into pictures and measures it, using one or two font files held in memory. Opening
 * loads the faces; until that succeeds the measures give 0 and Render gives an empty picture. A
 * line's bytes become code points, then glyphs with pen positions, then coverage, and last
 * coloured pixels. Measuring and rendering share the same placing and rounding, so a measured size
 * matches the picture. Where bold has no face of its own, the regular glyphs are drawn twice, one
 * pixel apart, and widths allow for that.
 */
#include "frontend/gl/FontLibrary.h"

#include "engine/scene/Log.h"
#include "frontend/gl/FontFiles.h"
#include "frontend/gl/PictureCache.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/common.hpp>
#include <iterator>
#include <stb/stb_truetype.h>
#include <vector>

namespace frontend {

// The stb_truetype info points into bytes and does not copy them, so bytes must stay unchanged for
// as long as info is used.
struct FontLibrary::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0; // font units, from the font's horizontal header
    // Usually negative, as it is measured upwards from the baseline.
    int descent = 0;
    int lineGap = 0;
};

namespace {

// Bumped whenever glyphs come out differently, so that pictures kept from before are made anew.
constexpr std::string_view textDrawing = "stb_truetype 1";

// Gives null after logging when the file cannot be opened or parsed. The Face is made before the
// font is initialised, so the bytes already sit where info will point to them.
std::unique_ptr<FontLibrary::Face> ReadFace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Cannot read the font file {0}; text cannot be drawn.", path);
        return nullptr;
    }
    auto face = std::make_unique<FontLibrary::Face>();
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Index 0 picks the first font of a collection; a plain font file has its one font at offset
    // 0, and a negative result means no font was recognised.
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, face->bytes.data(), offset) == 0) {
        engine::Log::Error("The file {0} is not a font that can be drawn; text cannot be drawn.", path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return face;
}

// The next character of UTF-8 text, moving `at` past it; U+FFFD for a broken sequence.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    // Needs at to be inside the text. The lead byte is consumed even when it is broken, so a
    // caller looping over the text moves on every time.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int more = 0;
    char32_t code = lead;
    if (lead >= 0xf8) {
        return 0xfffd;
    }
    if (lead >= 0xf0) {
        more = 3;
        code = lead & 0x07u;
    } else if (lead >= 0xe0) {
        more = 2;
        code = lead & 0x0fu;
    } else if (lead >= 0xc0) {
        more = 1;
        code = lead & 0x1fu;
    } else if (lead >= 0x80) {
        return 0xfffd;
    }
    // Each following byte adds six bits: 0xC3 0xA9 starts with 3 and ends as 3 * 64 + 41 = 233. A
    // byte that does not continue the sequence is left unread, so it starts the next character and
    // a cut-off sequence does not swallow the letter after it.
    for (; more > 0; --more) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0u) != 0x80u) {
            return 0xfffd;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3fu);
    }
    return code;
}

// Where each glyph of a line goes: its glyph index and the pen's position, pixels from the
// line's start.
struct PlacedGlyph {
    int glyph = 0;
    float x = 0.0f;
};

struct LineGlyphs {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0.0f; // where the pen ends
};

// Lays out one line without rounding, so fractions of a pixel add up correctly along it. Kerning
// moves the pen before the glyph is recorded, the glyph's own advance after.
LineGlyphs PlaceLine(const stbtt_fontinfo& font, std::string_view line, float scale) {
    LineGlyphs placed;
    int previous = 0;
    for (std::size_t at = 0; at < line.size();) {
        const int glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(NextCodepoint(line, at)));
        // Glyph 0 stands for a character the font lacks, and also for the line's start; no kerning
        // follows either.
        if (previous != 0) {
            placed.advance += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&font, previous, glyph));
        }
        placed.glyphs.push_back({glyph, placed.advance});
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
        placed.advance += scale * static_cast<float>(advance);
        previous = glyph;
    }
    return placed;
}

// Rounds up, but forgives a tiny excess from float arithmetic: 12.00005 gives 12, not a needless
// 13th pixel.
int Ceil(float value) {
    return static_cast<int>(std::ceil(value - 1e-4f));
}

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

// Once a font is open, a further call succeeds without looking at the family asked for.
bool FontLibrary::Open(std::string_view family) {
    if (IsOpen()) {
        return true;
    }
    const FontFiles files = FindFontFiles(family);
    if (files.regular.empty()) {
        engine::Log::Error(
            "No font of the family \"{0}\" is installed (fonts-dejavu-core); text cannot be drawn.", family);
        return false;
    }
    if (files.family != family) {
        engine::Log::Warning("The font \"{0}\" is not installed; using \"{1}\" ({2}) instead.", family,
                             files.family, files.regular);
    }
    return OpenFiles(files.regular, files.bold);
}

// Both faces are read into locals and stored only when everything has succeeded, so a failed call
// leaves the faces and paths held before untouched.
bool FontLibrary::OpenFiles(const std::string& regularPath, const std::string& boldPath) {
    std::unique_ptr<Face> regular = ReadFace(regularPath);
    if (regular == nullptr) {
        return false;
    }
    std::unique_ptr<Face> bold;
    // The same path twice means there is no separate bold face; bold_ then stays null, which is
    // what makes the other methods thicken.
    if (boldPath != regularPath) {
        bold = ReadFace(boldPath);
        if (bold == nullptr) {
            return false;
        }
    }
    regular_ = std::move(regular);
    bold_ = std::move(bold);
    regularPath_ = regularPath;
    boldPath_ = boldPath;
    return true;
}

// Each result is passed into the next hash, so the drawing tag and both files all count towards
// the key.
std::uint64_t FontLibrary::Identity() const {
    std::uint64_t key = HashText(textDrawing);
    const std::uint64_t regular = FileIdentity(regularPath_);
    const std::uint64_t bold = FileIdentity(boldPath_);
    key = HashBytes(&regular, sizeof(regular), key);
    return HashBytes(&bold, sizeof(bold), key);
}

// Falls back to the regular face for bold, so callers check bold_ themselves to know whether to
// thicken. Null when nothing is open.
FontLibrary::Face* FontLibrary::FaceFor(bool bold) const {
    return bold && bold_ != nullptr ? bold_.get() : regular_.get();
}

// Measures to where the pen ends, not to the last inked pixel. The extra pixel makes room for the
// second stroke of thickened text.
int FontLibrary::LineWidth(std::string_view line, int pixelSize, bool bold) {
    const Face* face = FaceFor(bold);
    if (face == nullptr || pixelSize < 1 || line.empty()) {
        return 0;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    const bool thickened = bold && bold_ == nullptr;
    return Ceil(PlaceLine(face->info, line, scale).advance) + (thickened ? 1 : 0);
}

// The two parts are rounded up separately because the baseline sits on a whole row: 15.2 above and
// 3.7 below need 16 + 4 = 20 rows, although their sum would round to 19.
int FontLibrary::LineHeight(int pixelSize, bool bold) {
    const Face* face = FaceFor(bold);
    if (face == nullptr || pixelSize < 1) {
        return 0;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    // Whole pixels above the baseline and below it, so that nothing the font reaches down to (an
    // underscore sits on its lowest line) is cut off.
    return Ceil(scale * static_cast<float>(face->ascent)) + Ceil(-scale * static_cast<float>(face->descent));
}

int FontLibrary::LineSkip(int pixelSize, bool bold) {
    const Face* face = FaceFor(bold);
    if (face == nullptr || pixelSize < 1) {
        return 0;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize));
    return std::max(Ceil(scale * static_cast<float>(face->ascent - face->descent + face->lineGap)),
                    LineHeight(pixelSize, bold));
}

Canvas2D FontLibrary::Render(std::string_view text, const TextStyle& style) {
    if (!IsOpen()) {
        if (!warnedClosed_) {
            engine::Log::Error("Text cannot be drawn: the font is not open.");
            warnedClosed_ = true;
        }
        return {};
    }
    if (text.empty() || style.pixelSize < 1) {
        return {};
    }
    const Face& face = *FaceFor(style.bold);
    const bool thickened = style.bold && bold_ == nullptr;
    const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, static_cast<float>(style.pixelSize));
    // The same rounding as the upper part of LineHeight, which keeps the rows below the baseline
    // free for descenders.
    const int baseline = Ceil(scale * static_cast<float>(face.ascent));

    std::vector<std::string_view> lines;
    // Empty lines are kept, so a newline at the end adds a blank line to the height.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::vector<LineGlyphs> placed;
    std::vector<int> widths;
    int width = 0;
    for (const std::string_view line : lines) {
        placed.push_back(PlaceLine(face.info, line, scale));
        // An empty line has no stroke to thicken and stays at 0, as in LineWidth.
        widths.push_back(line.empty() ? 0 : Ceil(placed.back().advance) + (thickened ? 1 : 0));
        width = std::max(width, widths.back());
    }
    const int skip = LineSkip(style.pixelSize, style.bold);
    const int height = LineHeight(style.pixelSize, style.bold) + static_cast<int>(lines.size() - 1) * skip;
    // Text made of newlines alone has height but no width, and ends here.
    if (width < 1 || height < 1) {
        return {};
    }

    // The glyphs' coverage first, added up where glyphs touch; the colour goes on at the end.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    std::vector<unsigned char> glyphPixels;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        int left = 0;
        if (style.lines == LineAlignment::Center) {
            // Whole-pixel division puts an odd spare pixel on the right: 51 spare pixels give 25
            // on the left and 26 on the right.
            left = (width - widths[index]) / 2;
        } else if (style.lines == LineAlignment::Right) {
            left = width - widths[index];
        }
        const int top = static_cast<int>(index) * skip;
        for (const PlacedGlyph& glyph : placed[index].glyphs) {
            // The pen is split into a whole pixel and a fraction: 10.25 places the bitmap from
            // column 10 and shifts the outline by 0.25. The box and the bitmap must be given the
            // same shift, or the glyph would not fit its box.
            const float whole = std::floor(glyph.x);
            const float shift = glyph.x - whole;
            int x0 = 0;
            int y0 = 0;
            int x1 = 0;
            int y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&face.info, glyph.glyph, scale, scale, shift, 0.0f, &x0, &y0, &x1,
                                            &y1);
            const int glyphWidth = x1 - x0;
            const int glyphHeight = y1 - y0;
            // Glyphs without ink, such as a space, have an empty box; their advance is already in
            // the later pen positions.
            if (glyphWidth <= 0 || glyphHeight <= 0) {
                continue;
            }
            // The buffer is reused between glyphs, resized and zeroed for each.
            glyphPixels.assign(static_cast<std::size_t>(glyphWidth) * static_cast<std::size_t>(glyphHeight),
                               0);
            stbtt_MakeGlyphBitmapSubpixel(&face.info, glyphPixels.data(), glyphWidth, glyphHeight, glyphWidth,
                                          scale, scale, shift, 0.0f, glyph.glyph);
            const int strokes = thickened ? 2 : 1;
            for (int stroke = 0; stroke < strokes; ++stroke) {
                // The box is relative to the pen and the baseline with y downwards, so x0 and y0
                // may be negative.
                const int originX = left + static_cast<int>(whole) + x0 + stroke;
                const int originY = top + baseline + y0;
                for (int y = 0; y < glyphHeight; ++y) {
                    const int row = originY + y;
                    // Ink can reach beyond the font's stated ascent, descent or advance, so pixels
                    // outside the picture are dropped here and in the column test below.
                    if (row < 0 || row >= height) {
                        continue;
                    }
                    for (int x = 0; x < glyphWidth; ++x) {
                        const int column = originX + x;
                        if (column < 0 || column >= width) {
                            continue;
                        }
                        std::uint8_t& to =
                            coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(column)];
                        const int from =
                            glyphPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(glyphWidth) +
                                        static_cast<std::size_t>(x)];
                        // The sum is made in int and capped: 200 + 100 gives 255, where a byte
                        // would wrap to 44.
                        to = static_cast<std::uint8_t>(std::min(255, to + from));
                    }
                }
            }
        }
    }

    Canvas2D picture(width, height);
    const glm::vec4 color = glm::clamp(style.color, glm::vec4(0.0f), glm::vec4(1.0f));
    const glm::u8vec4 rgb{ToByte(color.r), ToByte(color.g), ToByte(color.b), 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float covered =
                static_cast<float>(coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                            static_cast<std::size_t>(x)]) /
                255.0f;
            // Every pixel gets the text's colour, even where nothing is covered, and coverage goes
            // into alpha alone. Colour is not multiplied by alpha: alpha 0.5 at coverage 128
            // stores 64 beside the full colour.
            picture.SetPixel(x, y, {rgb.r, rgb.g, rgb.b, ToByte(color.a * covered)});
        }
    }
    return picture;
}

} // namespace frontend
