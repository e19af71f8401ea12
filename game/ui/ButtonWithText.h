// An on-screen button that knows its caption widget: the toolkit's button with everything it
// does, plus Text, the text widget on its own object or, failing that, the first one on its
// active children. The level selector writes its play caption through it.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

#include <string>

namespace engine {
class Text;
}

class ButtonWithText : public engine::Button {
public:
    // The caption widget; nullptr when none was found at creation.
    engine::Text* Text() const { return _text.Get(); }
    void SetText(engine::Text* text);
    // Writes the caption; nothing to write to without a caption widget.
    void SetText(std::string s);

protected:
    // Finds the caption widget; logs an error when there is none.
    void Awake() override;

private:
    engine::Handle<engine::Text> _text;
};
