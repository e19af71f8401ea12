// Authored curves: Hermite segments between keys, the flat extension outside them, and the strict
// reading of curve files.
#include "engine/media/AnimationCurve.h"

#include "tests/support/TempFolder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

// Every key has different in and out slopes, so a segment that reads the wrong tangent, or
// forgets to scale the slopes by the segment's length, gives a different number.
AnimationCurve ThreeKeys() {
    AnimationCurve curve;
    curve.AddKey({0.0f, 0.0f, 5.0f, 1.0f});
    curve.AddKey({3.0f, 1.0f, 0.5f, 7.0f});
    curve.AddKey({1.0f, 2.0f, 0.0f, -1.0f}); // added out of order on purpose
    return curve;
}

struct Reading {
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsStillOutsideTheKeys) {
    const AnimationCurve curve = ThreeKeys();
    // Between keys, by hand: s is the fraction of the segment, span its length,
    //   v = (2s^3 - 3s^2 + 1) v0 + (s^3 - 2s^2 + s) span out0 + (-2s^3 + 3s^2) v1 + (s^3 - s^2) span in1.
    const std::vector<Reading> readings = {
        {-1.0f, 0.0f},     // before the first key: the first value
        {0.0f, 0.0f},      // at the keys: their values
        {1.0f, 2.0f},      //
        {3.0f, 1.0f},      //
        {0.5f, 1.125f},    // s 0.5, span 1: 0.125 * 1 + 0.5 * 2 - 0.125 * 0
        {1.5f, 1.515625f}, // s 0.25, span 2: 0.84375 * 2 - 0.140625 * 2 + 0.15625 - 0.046875 * 2 * 0.5
        {3.5f, 1.0f},      // beyond the last key: the last value, whatever its out slope
        {100.0f, 1.0f},    //
    };
    for (const Reading& reading : readings) {
        EXPECT_NEAR(curve.Evaluate(reading.time), reading.expected, 1e-5f) << "at time " << reading.time;
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 3.0f);
}

TEST(AnimationCurveTest, OneKeyIsConstantAndNoKeysIsZero) {
    AnimationCurve single;
    single.AddKey({2.0f, 0.75f, 4.0f, -4.0f});
    AnimationCurve none;
    for (const float time : {-10.0f, 0.0f, 2.0f, 2.5f, 10.0f}) {
        EXPECT_FLOAT_EQ(single.Evaluate(time), 0.75f) << "at time " << time;
        EXPECT_FLOAT_EQ(none.Evaluate(time), 0.0f) << "at time " << time;
    }
    EXPECT_FLOAT_EQ(single.LastKeyTime(), 2.0f);
    EXPECT_FLOAT_EQ(none.LastKeyTime(), 0.0f);
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrderAndRefusesABadKey) {
    AnimationCurve curve = ThreeKeys();
    EXPECT_FALSE(curve.AddKey({1.0f, 9.0f, 0.0f, 0.0f})); // a key at that time exists
    EXPECT_FALSE(curve.AddKey({2.0f, std::numeric_limits<float>::infinity(), 0.0f, 0.0f}));
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[1].value, 2.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[2].time, 3.0f);
}

TEST(AnimationCurveTest, LinearAndEaseInOutJoinTheirEnds) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(linear.Evaluate(0.5f), 2.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 4.0f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-5f); // -2s^3 + 3s^2 with flat ends
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
}

TEST(AnimationCurveLoadTest, ReadsKeysWithTangentsDefaultingToFlat) {
    const auto json = nlohmann::json::parse(R"({"keys": [
        {"time": 0, "value": 0, "outTangent": 2},
        {"time": 1, "value": 1, "inTangent": 0.5}
    ]})");
    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(AnimationCurve::Load(json, curve, error)) << error;
    ASSERT_EQ(curve.Keys().size(), 2u);
    const Keyframe first = curve.Keys()[0];
    const Keyframe second = curve.Keys()[1];
    EXPECT_FLOAT_EQ(first.inTangent, 0.0f);
    EXPECT_FLOAT_EQ(first.outTangent, 2.0f);
    EXPECT_FLOAT_EQ(second.time, 1.0f);
    EXPECT_FLOAT_EQ(second.value, 1.0f);
    EXPECT_FLOAT_EQ(second.inTangent, 0.5f);
    EXPECT_FLOAT_EQ(second.outTangent, 0.0f);
    // s 0.5: 0.5 * 0 + 0.125 * 2 + 0.5 * 1 - 0.125 * 0.5
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.6875f, 1e-5f);
}

struct BadCurve {
    const char* json;
    const char* error;
};

TEST(AnimationCurveLoadTest, RefusesWhatIsNotAStrictCurveAndKeepsTheOldOne) {
    const std::vector<BadCurve> cases = {
        {R"([1])", R"(holds [1], not a JSON object)"},
        {R"({})", R"(field "keys" is missing)"},
        {R"({"keys": [], "wrap": "loop"})", R"(field "wrap": "loop" is not a field of a curve)"},
        {R"({"keys": {"time": 0}})", R"(field "keys": {"time":0} is not a list of keys)"},
        {R"({"keys": [3]})", R"(field "keys[0]": 3 is not a key (an object with a time and a value))"},
        {R"({"keys": [{"time": 0, "value": 0, "tangent": 1}]})",
         R"(field "keys[0].tangent": 1 is not a field of a key)"},
        {R"({"keys": [{"value": 0}]})", R"(field "keys[0].time" is missing)"},
        {R"({"keys": [{"time": 0}]})", R"(field "keys[0].value" is missing)"},
        {R"({"keys": [{"time": 0, "value": "up"}]})", R"(field "keys[0].value": "up" is not a number)"},
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "outTangent": true}]})",
         R"(field "keys[1].outTangent": true is not a number)"},
        {R"({"keys": [{"time": 1e300, "value": 0}]})",
         R"(field "keys[0].time": 1e+300 is too large for a single-precision number)"},
        {R"({"keys": [{"time": 0.5, "value": 0}, {"time": 0.25, "value": 1}]})",
         R"(field "keys[1].time": 0.25 is not after the previous key's time 0.5)"},
        {R"({"keys": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]})",
         R"(field "keys[1].time": 1 is not after the previous key's time 1)"},
    };
    for (const BadCurve& bad : cases) {
        AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        std::string error;
        EXPECT_FALSE(AnimationCurve::Load(nlohmann::json::parse(bad.json), curve, error)) << bad.json;
        EXPECT_EQ(error, bad.error) << bad.json;
        EXPECT_EQ(curve.Keys().size(), 2u) << bad.json;
        EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f) << bad.json;
    }
}

// A curve built in code can hold a text that is not UTF-8: the error still names it, with the
// bad bytes replaced, instead of throwing while the message is made.
TEST(AnimationCurveLoadTest, NamesAValueThatIsNotUtf8) {
    const nlohmann::json key = {{"time", 0}, {"value", std::string("up\xFF")}};
    const nlohmann::json json = {{"keys", nlohmann::json::array({key})}};
    AnimationCurve curve;
    std::string error;
    EXPECT_FALSE(AnimationCurve::Load(json, curve, error));
    EXPECT_EQ(error, "field \"keys[0].value\": \"up\xEF\xBF\xBD\" is not a number");
}

TEST(AnimationCurveLoadTest, FileErrorsNameTheFile) {
    const engine::testing::TempFolder folder;
    const auto good = folder.Path() / "jump.json";
    const auto broken = folder.Path() / "broken.json";
    const auto wrong = folder.Path() / "wrong.json";
    const auto missing = folder.Path() / "missing.json";
    engine::testing::WriteBytes(good, R"({"keys": [{"time": 0, "value": 0}, {"time": 2, "value": 1}]})");
    engine::testing::WriteBytes(broken, "{\"keys\": [\n  {\"time\": 0,, }\n]}"); // the second comma
    engine::testing::WriteBytes(wrong, R"({"keys": [{"time": 0, "value": null}]})");

    AnimationCurve curve;
    std::string error;
    ASSERT_TRUE(AnimationCurve::LoadFile(good, curve, error)) << error;
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2.0f);

    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {missing, missing.string() + ": there is no such file"},
        {broken, broken.string() + ": is not valid JSON (line 2, column 14)"},
        {wrong, wrong.string() + R"(: field "keys[0].value": null is not a number)"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_FALSE(AnimationCurve::LoadFile(path, curve, error));
        EXPECT_EQ(error, expected);
    }
    EXPECT_FLOAT_EQ(curve.LastKeyTime(), 2.0f); // the curve read first is still there
}

} // namespace
