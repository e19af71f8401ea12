// A text widget: a string drawn inside the element's rectangle at a font size in interface
// units, in its colour, placed by its alignment. The rectangle is the text's box: the frontend
// breaks the string onto lines at its spaces to fit the box's width, and draws it smaller than
// its font size where a word or the lines would not fit otherwise.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>
#include <utility>

namespace engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; } // units
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

private:
    std::string text_;
    float fontSize_ = 40.0f;
    TextAlignment alignment_ = TextAlignment::Center;
};

} // namespace engine
