/*
 * Vectors are taken by value and rebuilt component by component, so the plain functions leave the
 * caller's vector untouched. The Assign forms take a reference, call their plain counterpart and
 * store its result, which keeps each formula in one place. Apart from the logged range error there
 * is no shared state and no required order of calls.
 */
#include "game/utilities/Maths.h"

#include "engine/scene/Log.h"

#include <cmath>

namespace KV::Utilities {

float Maths::ZeroOneRangeToMinusOneOneRange(float value01) {
    // Written as a positive test so that NaN, which fails every comparison, is refused too.
    if (value01 >= 0.0f && value01 <= 1.0f) {
        // For example, 0.75 gives 0.75 + 0.75 - 1 = 0.5.
        return value01 + value01 - 1.0f;
    }
    // The fallback 0 is also the proper result for 0.5, so a caller cannot recognise a refused
    // value from the return alone.
    engine::Log::Error("Value {0} should be between 0 and 1.", value01);
    return 0.0f;
}

glm::vec2 Maths::ToVector2(float f) {
    return {f, f};
}
glm::vec3 Maths::ToVector3(float f) {
    return {f, f, f};
}

glm::vec3 Maths::ReplaceX(glm::vec3 v, float x) {
    return {x, v.y, v.z};
}
glm::vec3 Maths::ReplaceY(glm::vec3 v, float y) {
    return {v.x, y, v.z};
}
glm::vec3 Maths::ReplaceZ(glm::vec3 v, float z) {
    return {v.x, v.y, z};
}
// Passing other.x, a float, selects the number overload above, so this does not call itself.
glm::vec3 Maths::ReplaceX(glm::vec3 v, glm::vec3 other) {
    return ReplaceX(v, other.x);
}
glm::vec3 Maths::ReplaceY(glm::vec3 v, glm::vec3 other) {
    return ReplaceY(v, other.y);
}
glm::vec3 Maths::ReplaceZ(glm::vec3 v, glm::vec3 other) {
    return ReplaceZ(v, other.z);
}

glm::vec3 Maths::ReplaceXY(glm::vec3 v, float x, float y) {
    return {x, y, v.z};
}
glm::vec3 Maths::ReplaceXZ(glm::vec3 v, float x, float z) {
    return {x, v.y, z};
}
glm::vec3 Maths::ReplaceYZ(glm::vec3 v, float y, float z) {
    return {v.x, y, z};
}
// One number fills both components: (1, 2, 3) with 5 gives (5, 5, 3).
glm::vec3 Maths::ReplaceXY(glm::vec3 v, float f) {
    return ReplaceXY(v, f, f);
}
glm::vec3 Maths::ReplaceXZ(glm::vec3 v, float f) {
    return ReplaceXZ(v, f, f);
}
glm::vec3 Maths::ReplaceYZ(glm::vec3 v, float f) {
    return ReplaceYZ(v, f, f);
}

// The number arrives by value, so it may come from v itself: AssignReplaceX(v, v.y) reads y before
// v is written.
glm::vec3 Maths::AssignReplaceX(glm::vec3& v, float x) {
    return v = ReplaceX(v, x);
}
glm::vec3 Maths::AssignReplaceY(glm::vec3& v, float y) {
    return v = ReplaceY(v, y);
}
glm::vec3 Maths::AssignReplaceZ(glm::vec3& v, float z) {
    return v = ReplaceZ(v, z);
}

glm::vec3 Maths::Offset(glm::vec3 v, glm::vec3 offset) {
    return v + offset;
}
glm::vec3 Maths::OffsetX(glm::vec3 v, float d) {
    return {v.x + d, v.y, v.z};
}
glm::vec3 Maths::OffsetY(glm::vec3 v, float d) {
    return {v.x, v.y + d, v.z};
}
glm::vec3 Maths::OffsetZ(glm::vec3 v, float d) {
    return {v.x, v.y, v.z + d};
}
// Repeated calls add up: two calls with 0.5 move x by 1 in total.
glm::vec3 Maths::AssignOffsetX(glm::vec3& v, float d) {
    return v = OffsetX(v, d);
}
glm::vec3 Maths::AssignOffsetY(glm::vec3& v, float d) {
    return v = OffsetY(v, d);
}
glm::vec3 Maths::AssignOffsetZ(glm::vec3& v, float d) {
    return v = OffsetZ(v, d);
}

glm::vec3 Maths::Scale(glm::vec3 v, float f) {
    return v * f;
}
// A factor of 0 flattens the vector along this axis, and a negative one mirrors it as well as
// resizing it.
glm::vec3 Maths::ScaleX(glm::vec3 v, float f) {
    return {v.x * f, v.y, v.z};
}
glm::vec3 Maths::ScaleY(glm::vec3 v, float f) {
    return {v.x, v.y * f, v.z};
}
glm::vec3 Maths::ScaleZ(glm::vec3 v, float f) {
    return {v.x, v.y, v.z * f};
}
glm::vec3 Maths::AssignScaleX(glm::vec3& v, float f) {
    return v = ScaleX(v, f);
}
glm::vec3 Maths::AssignScaleY(glm::vec3& v, float f) {
    return v = ScaleY(v, f);
}
glm::vec3 Maths::AssignScaleZ(glm::vec3& v, float f) {
    return v = ScaleZ(v, f);
}

// Only the sign of this component is dropped: (-2, -3, 4) gives (2, -3, 4).
glm::vec3 Maths::AbsoluteX(glm::vec3 v) {
    return {std::fabs(v.x), v.y, v.z};
}
glm::vec3 Maths::AbsoluteY(glm::vec3 v) {
    return {v.x, std::fabs(v.y), v.z};
}
glm::vec3 Maths::AbsoluteZ(glm::vec3 v) {
    return {v.x, v.y, std::fabs(v.z)};
}

// Negating twice restores the original, so AssignInvertX acts as a toggle when called repeatedly.
glm::vec3 Maths::InvertX(glm::vec3 v) {
    return {-v.x, v.y, v.z};
}
glm::vec3 Maths::InvertY(glm::vec3 v) {
    return {v.x, -v.y, v.z};
}
glm::vec3 Maths::InvertZ(glm::vec3 v) {
    return {v.x, v.y, -v.z};
}
glm::vec3 Maths::AssignInvertX(glm::vec3& v) {
    return v = InvertX(v);
}
glm::vec3 Maths::AssignInvertY(glm::vec3& v) {
    return v = InvertY(v);
}
glm::vec3 Maths::AssignInvertZ(glm::vec3& v) {
    return v = InvertZ(v);
}

// The result is built from the untouched copy, so no temporary is needed to keep the old x.
// Applying the same swap twice restores the vector.
glm::vec3 Maths::SwapXY(glm::vec3 v) {
    return {v.y, v.x, v.z};
}
glm::vec3 Maths::SwapYZ(glm::vec3 v) {
    return {v.x, v.z, v.y};
}
// The middle component stays put: (1, 2, 3) gives (3, 2, 1), which is an exchange and not a
// rotation of all three.
glm::vec3 Maths::SwapZX(glm::vec3 v) {
    return {v.z, v.y, v.x};
}
glm::vec3 Maths::AssignSwapXY(glm::vec3& v) {
    return v = SwapXY(v);
}
glm::vec3 Maths::AssignSwapYZ(glm::vec3& v) {
    return v = SwapYZ(v);
}
glm::vec3 Maths::AssignSwapZX(glm::vec3& v) {
    return v = SwapZX(v);
}

} // namespace KV::Utilities
