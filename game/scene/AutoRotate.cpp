#include "game/scene/AutoRotate.h"

#include "engine/scene/SceneClock.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace KV::Utilities {

void AutoRotate::Update() {
    if (glm::dot(rotationAxis, rotationAxis) == 0.0f) {
        return;
    }
    const float degrees = rotationSpeed * Clock().deltaTime;
    engine::Transform& transform = GetTransform();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(rotationAxis));
    // Turning about an axis of the object's own frame: the turn comes after its rotation.
    transform.SetLocalRotation(glm::normalize(transform.LocalRotation() * turn));
}

} // namespace KV::Utilities
