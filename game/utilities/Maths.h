// Small vector helpers for changing one or two components of a position or scale without
// spelling out the others, plus the mapping of a 0..1 value onto -1..1. Every function returns
// a new vector; the Assign... forms also change the vector they are given and return its new
// value. Pure functions, safe from any thread (except for the log line of a bad range value).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace KV::Utilities {

class Maths {
public:
    Maths() = delete;

    // 0 gives -1, 0.5 gives 0, 1 gives 1. Anything outside [0, 1], NaN included, logs an error
    // and gives 0.
    static float ZeroOneRangeToMinusOneOneRange(float value01);

    static glm::vec2 ToVector2(float f); // (f, f)
    static glm::vec3 ToVector3(float f); // (f, f, f)

    // One component replaced by a number, or taken from another vector.
    static glm::vec3 ReplaceX(glm::vec3 v, float x);
    static glm::vec3 ReplaceY(glm::vec3 v, float y);
    static glm::vec3 ReplaceZ(glm::vec3 v, float z);
    static glm::vec3 ReplaceX(glm::vec3 v, glm::vec3 other);
    static glm::vec3 ReplaceY(glm::vec3 v, glm::vec3 other);
    static glm::vec3 ReplaceZ(glm::vec3 v, glm::vec3 other);

    // Two components replaced by two numbers, or both by the same number.
    static glm::vec3 ReplaceXY(glm::vec3 v, float x, float y);
    static glm::vec3 ReplaceXZ(glm::vec3 v, float x, float z);
    static glm::vec3 ReplaceYZ(glm::vec3 v, float y, float z);
    static glm::vec3 ReplaceXY(glm::vec3 v, float f);
    static glm::vec3 ReplaceXZ(glm::vec3 v, float f);
    static glm::vec3 ReplaceYZ(glm::vec3 v, float f);

    static glm::vec3 AssignReplaceX(glm::vec3& v, float x);
    static glm::vec3 AssignReplaceY(glm::vec3& v, float y);
    static glm::vec3 AssignReplaceZ(glm::vec3& v, float z);

    static glm::vec3 Offset(glm::vec3 v, glm::vec3 offset); // v + offset
    static glm::vec3 OffsetX(glm::vec3 v, float d);
    static glm::vec3 OffsetY(glm::vec3 v, float d);
    static glm::vec3 OffsetZ(glm::vec3 v, float d);
    static glm::vec3 AssignOffsetX(glm::vec3& v, float d);
    static glm::vec3 AssignOffsetY(glm::vec3& v, float d);
    static glm::vec3 AssignOffsetZ(glm::vec3& v, float d);

    static glm::vec3 Scale(glm::vec3 v, float f); // all three components times f
    static glm::vec3 ScaleX(glm::vec3 v, float f);
    static glm::vec3 ScaleY(glm::vec3 v, float f);
    static glm::vec3 ScaleZ(glm::vec3 v, float f);
    static glm::vec3 AssignScaleX(glm::vec3& v, float f);
    static glm::vec3 AssignScaleY(glm::vec3& v, float f);
    static glm::vec3 AssignScaleZ(glm::vec3& v, float f);

    static glm::vec3 AbsoluteX(glm::vec3 v);
    static glm::vec3 AbsoluteY(glm::vec3 v);
    static glm::vec3 AbsoluteZ(glm::vec3 v);

    static glm::vec3 InvertX(glm::vec3 v); // that component negated
    static glm::vec3 InvertY(glm::vec3 v);
    static glm::vec3 InvertZ(glm::vec3 v);
    static glm::vec3 AssignInvertX(glm::vec3& v);
    static glm::vec3 AssignInvertY(glm::vec3& v);
    static glm::vec3 AssignInvertZ(glm::vec3& v);

    static glm::vec3 SwapXY(glm::vec3 v); // (y, x, z)
    static glm::vec3 SwapYZ(glm::vec3 v); // (x, z, y)
    static glm::vec3 SwapZX(glm::vec3 v); // (z, y, x)
    static glm::vec3 AssignSwapXY(glm::vec3& v);
    static glm::vec3 AssignSwapYZ(glm::vec3& v);
    static glm::vec3 AssignSwapZX(glm::vec3& v);
};

} // namespace KV::Utilities
