// Euler angles in degrees, as authored and logged: applied about z first, then x, then y, and
// read back with each angle normalised to [0, 360).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);
float NormaliseAngle(float degrees); // into [0, 360)

} // namespace engine
