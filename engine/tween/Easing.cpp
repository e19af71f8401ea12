/*
 * Shapes a time fraction into progress with stateless formulas chosen by one switch. Evaluate
 * settles both ends first, so the formulas see only values strictly between 0 and 1 and need not
 * hit the ends exactly themselves. The InOut forms squeeze an In shape into the first half and an
 * Out shape into the second, meeting at 0.5. Back and elastic results may leave the range 0..1, so
 * callers must not rely on it.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float pi = 3.14159265358979f;
// With this value InBack dips to about -0.1 near t = 0.42 before it rises.
constexpr float backOvershoot = 1.70158f;
// InOutBack halves its output, which would halve the dip too; the larger constant brings it back
// to about 0.1.
constexpr float backOvershootInOut = backOvershoot * 1.525f;
constexpr float elasticPeriod = 0.3f;
constexpr float elasticPeriodInOut = 0.45f;

float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= t;
    }
    return result;
}

// The polynomial families (quad, cubic, quart, quint) differ only in their exponent.
float PowerIn(float t, int exponent) {
    return Power(t, exponent);
}
float PowerOut(float t, int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}
float PowerInOut(float t, int exponent) {
    // The factor makes the first half arrive at 0.5: for exponent 2 at t = 0.5 it is 2 * 0.25. The
    // second half is the same curve turned around, so t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? Power(2.0f, exponent - 1) * Power(t, exponent)
                    : 1.0f - Power(-2.0f * t + 2.0f, exponent) / 2.0f;
}

// Amplitude 1, so the phase shift is a quarter of the period.
float ElasticIn(float t, float period) {
    const float shift = period / 4.0f;
    // Counted back from the end, u runs from -1 to 0. At 0 the sine stands a quarter turn back, at
    // -1, and the leading minus makes the result 1.
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - shift) * 2.0f * pi / period);
}
float ElasticOut(float t, float period) {
    const float shift = period / 4.0f;
    // At t = 0 the sine is -1 and the added 1 cancels it; the swing around 1 then halves with
    // every 0.1 of t.
    return std::exp2(-10.0f * t) * std::sin((t - shift) * 2.0f * pi / period) + 1.0f;
}

// Four arcs of one parabola, each shifted to its own lowest point and raised by a constant. They
// join at height 1: at t = 2 / d the second arc gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
// Changing one constant alone breaks a join.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float Evaluate(Easing easing, float t) {
    if (!(t > 0.0f)) { // not-a-number counts as the start
        return 0.0f;
    }
    // Needed for an exact finish: OutExpo's own formula would stop at 1 - 1/1024.
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (easing) {
    case Easing::Linear:
        return t;
    case Easing::InSine:
        return 1.0f - std::cos(t * pi / 2.0f);
    case Easing::OutSine:
        return std::sin(t * pi / 2.0f);
    case Easing::InOutSine:
        return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case Easing::InQuad:
        return PowerIn(t, 2);
    // This label, not defaultEasing, decides how Unset eases here, so the two have to be changed
    // together.
    case Easing::Unset:
    case Easing::OutQuad:
        return PowerOut(t, 2);
    case Easing::InOutQuad:
        return PowerInOut(t, 2);
    case Easing::InCubic:
        return PowerIn(t, 3);
    case Easing::OutCubic:
        return PowerOut(t, 3);
    case Easing::InOutCubic:
        return PowerInOut(t, 3);
    case Easing::InQuart:
        return PowerIn(t, 4);
    case Easing::OutQuart:
        return PowerOut(t, 4);
    case Easing::InOutQuart:
        return PowerInOut(t, 4);
    case Easing::InQuint:
        return PowerIn(t, 5);
    case Easing::OutQuint:
        return PowerOut(t, 5);
    case Easing::InOutQuint:
        return PowerInOut(t, 5);
    case Easing::InExpo:
        return std::exp2(10.0f * t - 10.0f);
    case Easing::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Easing::InOutExpo:
        // Both halves give 0.5 at the middle, where each exponent is 0.
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Easing::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Easing::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Easing::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Easing::InElastic:
        return ElasticIn(t, elasticPeriod);
    case Easing::OutElastic:
        return ElasticOut(t, elasticPeriod);
    case Easing::InOutElastic:
        // Each half is stretched to a full 0..1 run and its result halved: t = 0.75 asks
        // ElasticOut for its value at 0.5.
        return t < 0.5f ? ElasticIn(2.0f * t, elasticPeriodInOut) / 2.0f
                        : (ElasticOut(2.0f * t - 1.0f, elasticPeriodInOut) + 1.0f) / 2.0f;
    case Easing::InBack:
        return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
    case Easing::OutBack: {
        const float u = t - 1.0f;
        // InBack turned by half a turn, so it peaks at about 1.1 near t = 0.58 and settles back to
        // 1.
        return 1.0f + (backOvershoot + 1.0f) * u * u * u + backOvershoot * u * u;
    }
    case Easing::InOutBack: {
        constexpr float c = backOvershootInOut;
        if (t < 0.5f) {
            const float u = 2.0f * t;
            return u * u * ((c + 1.0f) * u - c) / 2.0f;
        }
        const float u = 2.0f * t - 2.0f;
        return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Easing::InBounce:
        // The bounce mirrored in both time and value, which puts the small hops first.
        return 1.0f - BounceOut(1.0f - t);
    case Easing::OutBounce:
        return BounceOut(t);
    case Easing::InOutBounce:
        return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    }
    return PowerOut(t, 2); // a number outside the list eases like the default
}

} // namespace engine
