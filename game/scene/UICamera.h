// Marks the object of the interface camera, the camera the overlay is drawn with; it holds
// nothing and does nothing.
#pragma once

#include "engine/scene/Behaviour.h"

class UICamera : public engine::Behaviour {
public:
    UICamera() = default;
};
