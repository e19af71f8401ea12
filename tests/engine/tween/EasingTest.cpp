// The easing curves: exact end points, the records' numbering, and known values of each family.
#include "engine/tween/Easing.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::Easing;
using engine::Evaluate;

// Checks Evaluate, which turns a fraction of time into a fraction of the way, first against a
// table of known points and then by rules that hold across curves. The rules walk the curves by
// number: from 2 on, each family takes three numbers in a row, In, Out and InOut. Reordering the
// enumeration therefore breaks these loops as well as the numbers that records hold.
struct Known {
    Easing easing;
    float t;
    float expected;
};

// Values worked out from the curves' definitions (back overshoot 1.70158, elastic amplitude 1
// with period 0.3, or 0.45 for InOut; bounce 7.5625 / 2.75).
const Known knownValues[] = {
    {Easing::Linear, 0.25f, 0.25f},
    {Easing::InSine, 0.5f, 0.2928932f},
    {Easing::OutSine, 0.5f, 0.7071068f},
    {Easing::InOutSine, 0.25f, 0.1464466f},
    {Easing::InQuad, 0.5f, 0.25f},
    {Easing::OutQuad, 0.5f, 0.75f},
    {Easing::InOutQuad, 0.25f, 0.125f},
    {Easing::InOutQuad, 0.75f, 0.875f},
    {Easing::InCubic, 0.5f, 0.125f},
    {Easing::OutCubic, 0.5f, 0.875f},
    {Easing::InOutCubic, 0.25f, 0.0625f},
    {Easing::InQuart, 0.5f, 0.0625f},
    {Easing::OutQuart, 0.5f, 0.9375f},
    {Easing::InOutQuart, 0.25f, 0.03125f},
    {Easing::InQuint, 0.5f, 0.03125f},
    {Easing::OutQuint, 0.5f, 0.96875f},
    {Easing::InOutQuint, 0.25f, 0.015625f},
    {Easing::InExpo, 0.5f, 0.03125f},
    {Easing::OutExpo, 0.5f, 0.96875f},
    {Easing::InOutExpo, 0.25f, 0.015625f},
    {Easing::InCirc, 0.5f, 0.1339746f},
    {Easing::OutCirc, 0.5f, 0.8660254f},
    {Easing::InOutCirc, 0.25f, 0.0669873f},
    {Easing::InElastic, 0.9f, -0.25f},
    {Easing::OutElastic, 0.1f, 1.25f},
    {Easing::InOutElastic, 0.3f, 0.0239389f},
    {Easing::InOutElastic, 0.7f, 0.9760611f},
    {Easing::InBack, 0.5f, -0.0876975f},
    {Easing::OutBack, 0.5f, 1.0876975f},
    {Easing::InOutBack, 0.25f, -0.0996818f},
    {Easing::InOutBack, 0.75f, 1.0996818f},
    {Easing::InBounce, 0.5f, 0.234375f},
    {Easing::OutBounce, 0.2f, 0.3025f},
    {Easing::OutBounce, 0.5f, 0.765625f},
    {Easing::InOutBounce, 0.25f, 0.1171875f},
};

TEST(EasingTest, KnownValuesOfEachFamily) {
    for (const Known& known : knownValues) {
        EXPECT_NEAR(Evaluate(known.easing, known.t), known.expected, 1e-5f)
            << engine::NameOf(known.easing) << " at " << known.t;
    }
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactlyAndClampsItsTime) {
    for (int number = 0; number <= 31; ++number) {
        const auto easing = static_cast<Easing>(number);
        // Compared exactly, without a tolerance, because a tween has to land on its target and not
        // just near it.
        EXPECT_EQ(Evaluate(easing, 0.0f), 0.0f) << engine::NameOf(easing);
        EXPECT_EQ(Evaluate(easing, 1.0f), 1.0f) << engine::NameOf(easing);
        EXPECT_EQ(Evaluate(easing, -0.5f), 0.0f) << engine::NameOf(easing);
        EXPECT_EQ(Evaluate(easing, 1.5f), 1.0f) << engine::NameOf(easing);
    }
}

// Within a family, Out is In played backwards and InOut is In then Out at double speed: a
// swapped or mistyped formula breaks one of these.
TEST(EasingTest, OutMirrorsInAndInOutJoinsThemForEveryFamily) {
    // Ten families, from the sines at 2 to the bounces at 29.
    for (int in = 2; in <= 29; in += 3) {
        const auto easeIn = static_cast<Easing>(in);
        const auto easeOut = static_cast<Easing>(in + 1);
        const auto easeInOut = static_cast<Easing>(in + 2);
        // Their InOut forms swing with their own constants (checked by value above).
        const bool ownInOut = easeIn == Easing::InElastic || easeIn == Easing::InBack;
        // Ten samples from 0.05 to 0.95, which pass by the ends and the joint at 0.5.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(easeOut, t), 1.0f - Evaluate(easeIn, 1.0f - t), 1e-5f)
                << engine::NameOf(easeOut);
            // Skips the joining rule alone; the mirror rule above has already been checked for
            // these two families.
            if (ownInOut) {
                continue;
            }
            // For the quads at 0.25 this is In(0.5) / 2 = 0.25 / 2 = 0.125, and at 0.75 it is 0.5
            // + Out(0.5) / 2 = 0.5 + 0.375 = 0.875, the same values as in the table.
            const float joined = t < 0.5f ? Evaluate(easeIn, 2.0f * t) / 2.0f
                                          : 0.5f + Evaluate(easeOut, 2.0f * t - 1.0f) / 2.0f;
            EXPECT_NEAR(Evaluate(easeInOut, t), joined, 1e-5f) << engine::NameOf(easeInOut) << " at " << t;
        }
    }
}

TEST(EasingTest, UnsetAndNumbersOutsideTheListEaseLikeTheDefaultOutQuad) {
    EXPECT_EQ(engine::defaultEasing, Easing::OutQuad);
    for (float t : {0.1f, 0.5f, 0.9f}) {
        EXPECT_EQ(Evaluate(Easing::Unset, t), Evaluate(Easing::OutQuad, t));
        // The last curve is 31, so 40 names none. Evaluate still answers with a usable curve.
        EXPECT_EQ(Evaluate(static_cast<Easing>(40), t), Evaluate(Easing::OutQuad, t));
    }
}

TEST(EasingTest, RecordsNameAndNumberTheIdentifiers) {
    EXPECT_EQ(engine::ParseEnum<Easing>("InOutSine"), Easing::InOutSine);
    EXPECT_EQ(engine::EnumFromNumber<Easing>(4), Easing::InOutSine);
    EXPECT_EQ(engine::EnumFromNumber<Easing>(26), Easing::InBack);
    EXPECT_EQ(engine::EnumFromNumber<Easing>(31), Easing::InOutBounce);
    EXPECT_EQ(engine::NameOf(Easing::Unset), "Unset");
    // One past the last curve. Reading a number from a record reports it as absent, where Evaluate
    // would quietly fall back to the default.
    EXPECT_FALSE(engine::EnumFromNumber<Easing>(32).has_value());
}

} // namespace
