// Interface helpers: switching a page's group control fully on or fully off in one call.
#pragma once

namespace engine {
class CanvasGroup;
}

namespace KV::Utilities {

class UI {
public:
    // In this order: interactable = value, blocks touches = value, opacity 1 (on) or 0 (off).
    static void SetValue(engine::CanvasGroup& group, bool value);
};

} // namespace KV::Utilities
