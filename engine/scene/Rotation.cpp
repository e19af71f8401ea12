#include "engine/scene/Rotation.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::quat EulerToQuat(glm::vec3 degrees) {
    // z is applied first, y last: aboutY * aboutX * aboutZ. A zero angle is the identity, which
    // multiplies nothing away, so it is left out: a card's turn about the vertical alone costs one
    // sine and cosine instead of three.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool any = false;
    const auto turn = [&rotation, &any](float angle, glm::vec3 axis) {
        if (angle == 0.0f) {
            return;
        }
        const glm::quat about = glm::angleAxis(glm::radians(angle), axis);
        rotation = any ? rotation * about : about;
        any = true;
    };
    turn(degrees.y, glm::vec3(0, 1, 0));
    turn(degrees.x, glm::vec3(1, 0, 0));
    turn(degrees.z, glm::vec3(0, 0, 1));
    return rotation;
}

float NormaliseAngle(float degrees) {
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    if (angle >= 360.0f || angle == 0.0f) { // -0 and rounding up to 360 both read as 0
        angle = 0.0f;
    }
    return angle;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // glm matrices are column-major: element (row r, column c) is m[c][r].
    const auto at = [&m](int r, int c) { return m[c][r]; };
    // For R = Ry(b) Rx(a) Rz(c): R(1,2) = -sin a, R(0,2) = sin b cos a, R(2,2) = cos b cos a,
    // R(1,0) = sin c cos a, R(1,1) = cos c cos a.
    const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Looking straight up or down: y and z turn about the same axis; keep it all in y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {NormaliseAngle(glm::degrees(x)), NormaliseAngle(glm::degrees(y)),
            NormaliseAngle(glm::degrees(z))};
}

} // namespace engine
