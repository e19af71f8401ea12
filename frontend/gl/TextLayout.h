// Fitting interface text into its box, measured with the real font: a text is broken onto lines
// at the spaces between words so that every line is as wide as the box at most, and drawn a
// size smaller, again and again, while a single word is still wider than the box or the lines
// together are taller than it. The interface renderer draws what this lays out, so a caption
// never runs past its box, and whoever wants to know where a text's ink lies asks here too.
//
// A text is laid out for its box at the interface's own scale and then drawn scaled with its
// parents: a panel that grows in or shrinks away takes its text along, lines and all, instead
// of breaking the lines anew at every size.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace frontend {

class FontLibrary;

struct TextLayout {
    std::string lines;    // the text with '\n' at every line break
    int pixelSize = 0;    // the font size the lines fit at, pixels
    glm::vec2 size{0.0f}; // of the lines together, pixels; (0, 0) for an empty text
    bool fits = true;     // false: not even the smallest size fits the box
};

// The text at `pixelSize` or the largest smaller size at which its lines fit `box` (pixels).
// Line breaks written in the text ('\n') are kept.
TextLayout FitText(FontLibrary& fonts, std::string_view text, int pixelSize, bool bold, glm::vec2 box);

// A text element on the screen: `screenRect` is its rectangle there and `scale` the scale of the
// element and its parents (the interface system's draw item gives both); `canvasScale` is the
// interface's pixels per unit.
//
// The box the element's text is laid out in (its rectangle before the parents' scaling, to whole
// pixels) and the font size it asks for, pixels.
glm::vec2 LayoutBox(const engine::Rect& screenRect, glm::vec2 scale);
int RequestedPixels(const engine::Text& text, float canvasScale);
// Where laid-out lines are drawn: placed in the layout box by the alignment, then scaled with it.
engine::Rect PlaceLines(const TextLayout& layout, engine::TextAlignment alignment,
                        const engine::Rect& screenRect, glm::vec2 scale);

struct PlacedText {
    TextLayout layout; // at the interface's scale, before the parents' scaling
    engine::Rect ink;  // the lines' box on the screen, pixels, origin bottom-left
};
// All of it at once.
PlacedText PlaceText(FontLibrary& fonts, const engine::Text& text, const engine::Rect& screenRect,
                     glm::vec2 scale, float canvasScale);

// Where lines of `size` sit in a rectangle by the alignment: their bottom-left corner.
glm::vec2 AlignIn(const engine::Rect& rect, glm::vec2 size, engine::TextAlignment alignment);

} // namespace frontend
