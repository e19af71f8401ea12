/*
 * Each frame adds speed times the frame's duration to world z, so the pace does not depend on the
 * frame rate.
 */
#include "game/scene/CameraMovement.h"

#include "engine/scene/SceneClock.h"
#include "engine/scene/Transform.h"

void CameraMovement::Update() {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + glm::vec3(0.0f, 0.0f, 1.0f) * speed * Clock().deltaTime);
}
