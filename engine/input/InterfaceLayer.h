// The interface drawn over the scene, as the input system sees it: it can tell whether a screen
// point is covered by an element that catches touches, and it receives every pointer event in
// the order they were queued so that it can press and click its widgets. The interface toolkit
// implements it and registers itself with the input system; input itself knows nothing of
// widgets.
#pragma once

#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>

namespace engine {

class InterfaceLayer {
public:
    virtual ~InterfaceLayer() = default;

    // True when an element that catches touches lies under the point (pixels, origin bottom-left).
    virtual bool IsOverInterface(glm::vec2 screenPosition) const = 0;
    // Called for each pointer event while the input system processes its queue.
    virtual void OnPointerEvent(const PointerEvent& event) = 0;

protected:
    InterfaceLayer() = default;
    InterfaceLayer(const InterfaceLayer&) = default;
    InterfaceLayer& operator=(const InterfaceLayer&) = default;
};

} // namespace engine
