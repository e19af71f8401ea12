// What images and texts share: a colour (red, green, blue, opacity, each 0..1), a switch that
// hides the graphic without deactivating its object, and the raycast-target flag. A graphic
// whose raycast target is off is drawn but lets touches through to whatever lies beneath it.
// The element is drawn over its layout rectangle (or its parent's, when its object has none).
#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class Graphic : public Component {
public:
    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

protected:
    Graphic() = default;

private:
    glm::vec4 color_{1.0f};
    bool enabled_ = true;
    bool raycastTarget_ = true;
};

} // namespace engine
