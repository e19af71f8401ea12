// Easing: how a tween's progress (0 at its start, 1 at its end) is shaped over its time.
// The identifiers are numbered as the records store them: 0 "unset" (which eases like the
// default, out-quadratic), 1 linear, then the In, Out and InOut forms of each family.
// A tween can also be shaped by an authored curve: any callable from time fraction to progress.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>
#include <functional>

namespace engine {

enum class Easing : std::uint8_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

// What a single tween eases with unless told otherwise; "unset" means this too.
inline constexpr Easing defaultEasing = Easing::OutQuad;

// An authored shape: time fraction 0..1 in, progress out (1 at the end, may overshoot).
using EaseCurve = std::function<float(float)>;

// The progress at time fraction t, which is clamped to 0..1; exactly 0 at 0 and 1 at 1.
// Back overshoots by 1.70158; elastic swings with amplitude 1 and period 0.3 (0.45 for InOut).
float Evaluate(Easing easing, float t);

template <> struct EnumNames<Easing> {
    static constexpr std::array<EnumEntry<Easing>, 32> entries{{
        {Easing::Unset, "Unset"},           {Easing::Linear, "Linear"},
        {Easing::InSine, "InSine"},         {Easing::OutSine, "OutSine"},
        {Easing::InOutSine, "InOutSine"},   {Easing::InQuad, "InQuad"},
        {Easing::OutQuad, "OutQuad"},       {Easing::InOutQuad, "InOutQuad"},
        {Easing::InCubic, "InCubic"},       {Easing::OutCubic, "OutCubic"},
        {Easing::InOutCubic, "InOutCubic"}, {Easing::InQuart, "InQuart"},
        {Easing::OutQuart, "OutQuart"},     {Easing::InOutQuart, "InOutQuart"},
        {Easing::InQuint, "InQuint"},       {Easing::OutQuint, "OutQuint"},
        {Easing::InOutQuint, "InOutQuint"}, {Easing::InExpo, "InExpo"},
        {Easing::OutExpo, "OutExpo"},       {Easing::InOutExpo, "InOutExpo"},
        {Easing::InCirc, "InCirc"},         {Easing::OutCirc, "OutCirc"},
        {Easing::InOutCirc, "InOutCirc"},   {Easing::InElastic, "InElastic"},
        {Easing::OutElastic, "OutElastic"}, {Easing::InOutElastic, "InOutElastic"},
        {Easing::InBack, "InBack"},         {Easing::OutBack, "OutBack"},
        {Easing::InOutBack, "InOutBack"},   {Easing::InBounce, "InBounce"},
        {Easing::OutBounce, "OutBounce"},   {Easing::InOutBounce, "InOutBounce"},
    }};
};

} // namespace engine
