// A drawing surface: the root of a tree of interface elements, or a part of one that can be
// switched off as a whole. While a surface is off nothing under it is drawn and nothing under it
// catches touches. The topmost surface of a tree spans the whole window (see UiSystem for the
// reference size and its scaling); a surface inside another is laid out like any element.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

} // namespace engine
