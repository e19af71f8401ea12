/*
 * Tests Maths in two parts: the mapping of a number from 0..1 to -1..1, with its error for other
 * input, and the functions that edit single components of a vector. The component tests are tables
 * that start from one shared vector. Plain forms take it by value and return the result, while the
 * Assign forms must also change the vector they are given.
 */
#include "game/utilities/Maths.h"

#include "engine/scene/Log.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using KV::Utilities::Maths;

TEST(MathsZeroOneRange, MapsTheUnitRangeOntoMinusOneToOneWithoutLogging) {
    struct Case {
        float input;
        float expected;
    };
    // The mapping is twice the input minus one: 0.25 gives -0.5. Both ends, 0 and 1, belong to the
    // range and must not log.
    const std::vector<Case> cases{{0.0f, -1.0f}, {0.25f, -0.5f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Maths::ZeroOneRangeToMinusOneOneRange(c.input), c.expected) << c.input;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(MathsZeroOneRange, RefusesValuesOutsideTheRangeWithTheExactMessage) {
    struct Case {
        float input;
        std::string text;
    };
    // The number has to be printed with enough digits to tell it from its neighbours: the float
    // just above 1 would look like a valid 1 at six digits. NaN compares false with everything, so
    // testing for below 0 or above 1 would let it through; the check must ask whether the value is
    // inside.
    const std::vector<Case> cases{
        {1.5f, "Value 1.5 should be between 0 and 1."},
        {-0.1f, "Value -0.1 should be between 0 and 1."},
        {std::nextafter(1.0f, 2.0f), "Value 1.0000001 should be between 0 and 1."},
        {std::numeric_limits<float>::quiet_NaN(), "Value nan should be between 0 and 1."},
        {std::numeric_limits<float>::infinity(), "Value inf should be between 0 and 1."},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // A refused value gives 0, which is also the proper result for 0.5, so the log is what
        // tells the two apart.
        EXPECT_EQ(Maths::ZeroOneRangeToMinusOneOneRange(c.input), 0.0f) << c.text;
        // Stops here when nothing was logged, since the lines below read entry 0.
        ASSERT_EQ(log.Entries().size(), 1U) << c.text;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].text, c.text);
    }
}

// Every component is distinct and negative, so a wrong component or a lost sign shows.
const glm::vec3 source{-1.0f, -2.0f, -3.0f};

TEST(MathsComponentEdits, EachFunctionChangesOnlyItsComponents) {
    struct Case {
        const char* name;
        // One signature for functions with different arguments; the lambdas fix the extra ones.
        std::function<glm::vec3(glm::vec3)> apply;
        glm::vec3 expected;
    };
    // Its components differ as well, so taking the wrong one shows: ReplaceY must pick 8, not 7 or
    // 9.
    const glm::vec3 other{7.0f, 8.0f, 9.0f};
    // Rows marked "other" take the replacement from the matching component of a second vector, and
    // rows marked "one" write a single number to both components. Offset adds pair by pair: -1 +
    // 7, -2 + 8 and -3 + 9 all make 6, while a mixed-up pair would not.
    const std::vector<Case> cases{
        {"ReplaceX", [](glm::vec3 v) { return Maths::ReplaceX(v, 5.0f); }, {5, -2, -3}},
        {"ReplaceY", [](glm::vec3 v) { return Maths::ReplaceY(v, 5.0f); }, {-1, 5, -3}},
        {"ReplaceZ", [](glm::vec3 v) { return Maths::ReplaceZ(v, 5.0f); }, {-1, -2, 5}},
        {"ReplaceX other", [&](glm::vec3 v) { return Maths::ReplaceX(v, other); }, {7, -2, -3}},
        {"ReplaceY other", [&](glm::vec3 v) { return Maths::ReplaceY(v, other); }, {-1, 8, -3}},
        {"ReplaceZ other", [&](glm::vec3 v) { return Maths::ReplaceZ(v, other); }, {-1, -2, 9}},
        {"ReplaceXY", [](glm::vec3 v) { return Maths::ReplaceXY(v, 5.0f, 6.0f); }, {5, 6, -3}},
        {"ReplaceXZ", [](glm::vec3 v) { return Maths::ReplaceXZ(v, 5.0f, 6.0f); }, {5, -2, 6}},
        {"ReplaceYZ", [](glm::vec3 v) { return Maths::ReplaceYZ(v, 5.0f, 6.0f); }, {-1, 5, 6}},
        {"ReplaceXY one", [](glm::vec3 v) { return Maths::ReplaceXY(v, 4.0f); }, {4, 4, -3}},
        {"ReplaceXZ one", [](glm::vec3 v) { return Maths::ReplaceXZ(v, 4.0f); }, {4, -2, 4}},
        {"ReplaceYZ one", [](glm::vec3 v) { return Maths::ReplaceYZ(v, 4.0f); }, {-1, 4, 4}},
        {"Offset", [&](glm::vec3 v) { return Maths::Offset(v, other); }, {6, 6, 6}},
        {"OffsetX", [](glm::vec3 v) { return Maths::OffsetX(v, 2.0f); }, {1, -2, -3}},
        {"OffsetY", [](glm::vec3 v) { return Maths::OffsetY(v, 2.0f); }, {-1, 0, -3}},
        {"OffsetZ", [](glm::vec3 v) { return Maths::OffsetZ(v, 2.0f); }, {-1, -2, -1}},
        {"Scale", [](glm::vec3 v) { return Maths::Scale(v, 3.0f); }, {-3, -6, -9}},
        {"ScaleX", [](glm::vec3 v) { return Maths::ScaleX(v, 3.0f); }, {-3, -2, -3}},
        {"ScaleY", [](glm::vec3 v) { return Maths::ScaleY(v, 3.0f); }, {-1, -6, -3}},
        {"ScaleZ", [](glm::vec3 v) { return Maths::ScaleZ(v, 3.0f); }, {-1, -2, -9}},
        {"AbsoluteX", [](glm::vec3 v) { return Maths::AbsoluteX(v); }, {1, -2, -3}},
        {"AbsoluteY", [](glm::vec3 v) { return Maths::AbsoluteY(v); }, {-1, 2, -3}},
        {"AbsoluteZ", [](glm::vec3 v) { return Maths::AbsoluteZ(v); }, {-1, -2, 3}},
        {"InvertX", [](glm::vec3 v) { return Maths::InvertX(v); }, {1, -2, -3}},
        {"InvertY", [](glm::vec3 v) { return Maths::InvertY(v); }, {-1, 2, -3}},
        {"InvertZ", [](glm::vec3 v) { return Maths::InvertZ(v); }, {-1, -2, 3}},
        {"SwapXY", [](glm::vec3 v) { return Maths::SwapXY(v); }, {-2, -1, -3}},
        {"SwapYZ", [](glm::vec3 v) { return Maths::SwapYZ(v); }, {-1, -3, -2}},
        {"SwapZX", [](glm::vec3 v) { return Maths::SwapZX(v); }, {-3, -2, -1}},
    };
    for (const Case& c : cases) {
        // Small whole numbers are exact in a float, so no tolerance is needed.
        EXPECT_EQ(c.apply(source), c.expected) << c.name;
    }
}

TEST(MathsComponentEdits, AssignFormsChangeTheVectorAndReturnItsNewValue) {
    struct Case {
        const char* name;
        // Takes a reference, unlike the table above, so the function can change the caller's
        // vector.
        std::function<glm::vec3(glm::vec3&)> apply;
        glm::vec3 expected;
    };
    // Expected values match the plain forms of the same names. The swaps need the old value kept
    // aside: copying y to x and then x to y would give (-2, -2, -3) instead of (-2, -1, -3).
    const std::vector<Case> cases{
        {"AssignReplaceX", [](glm::vec3& v) { return Maths::AssignReplaceX(v, 5.0f); }, {5, -2, -3}},
        {"AssignReplaceY", [](glm::vec3& v) { return Maths::AssignReplaceY(v, 5.0f); }, {-1, 5, -3}},
        {"AssignReplaceZ", [](glm::vec3& v) { return Maths::AssignReplaceZ(v, 5.0f); }, {-1, -2, 5}},
        {"AssignOffsetX", [](glm::vec3& v) { return Maths::AssignOffsetX(v, 2.0f); }, {1, -2, -3}},
        {"AssignOffsetY", [](glm::vec3& v) { return Maths::AssignOffsetY(v, 2.0f); }, {-1, 0, -3}},
        {"AssignOffsetZ", [](glm::vec3& v) { return Maths::AssignOffsetZ(v, 2.0f); }, {-1, -2, -1}},
        {"AssignScaleX", [](glm::vec3& v) { return Maths::AssignScaleX(v, 3.0f); }, {-3, -2, -3}},
        {"AssignScaleY", [](glm::vec3& v) { return Maths::AssignScaleY(v, 3.0f); }, {-1, -6, -3}},
        {"AssignScaleZ", [](glm::vec3& v) { return Maths::AssignScaleZ(v, 3.0f); }, {-1, -2, -9}},
        {"AssignInvertX", [](glm::vec3& v) { return Maths::AssignInvertX(v); }, {1, -2, -3}},
        {"AssignInvertY", [](glm::vec3& v) { return Maths::AssignInvertY(v); }, {-1, 2, -3}},
        {"AssignInvertZ", [](glm::vec3& v) { return Maths::AssignInvertZ(v); }, {-1, -2, 3}},
        {"AssignSwapXY", [](glm::vec3& v) { return Maths::AssignSwapXY(v); }, {-2, -1, -3}},
        {"AssignSwapYZ", [](glm::vec3& v) { return Maths::AssignSwapYZ(v); }, {-1, -3, -2}},
        {"AssignSwapZX", [](glm::vec3& v) { return Maths::AssignSwapZX(v); }, {-3, -2, -1}},
    };
    for (const Case& c : cases) {
        // A new copy per row, so one edit does not carry over into the next.
        glm::vec3 v = source;
        const glm::vec3 returned = c.apply(v);
        // The vector and the returned value are checked apart, because a function could edit one
        // and hand back the old other.
        EXPECT_EQ(v, c.expected) << c.name;
        EXPECT_EQ(returned, c.expected) << c.name;
    }
}

} // namespace
