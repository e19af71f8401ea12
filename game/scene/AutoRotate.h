// Spins its object at a constant rate about an axis of the object's own frame: for decorations
// that turn on their own (a coin, a shine).
#pragma once

#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace KV::Utilities {

class AutoRotate : public engine::Behaviour {
public:
    AutoRotate() = default;

    float rotationSpeed = 90.0f; // degrees per second of game time
    // In the object's own frame; any length. A zero axis turns nothing.
    glm::vec3 rotationAxis{0.0f};

protected:
    void Update() override;
};

} // namespace KV::Utilities
