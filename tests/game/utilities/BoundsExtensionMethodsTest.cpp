/*
 * Checks the eight corner functions of BoundsExtensionMethods, and FromCorner, on one shared box.
 * The first test compares the named functions with literal coordinates; the second uses those same
 * functions as the expected results for FromCorner. A wrong corner function therefore fails the
 * first test, and a wrong choice between them fails the second. The last test casts integers that
 * match no Corner and looks at the exception they cause.
 */
#include "game/utilities/BoundsExtensionMethods.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using KV::Corner;
using KV::Utilities::BoundsExtensionMethods;

// Centre (1, 2, 3), half sizes (0.5, 1, 2): min (0.5, 1, 1), max (1.5, 3, 5). Every axis has
// its own numbers, so a corner that mixes up an axis shows.
const engine::Bounds box{{1.0f, 2.0f, 3.0f}, {0.5f, 1.0f, 2.0f}};

using CornerFunction = std::function<glm::vec3(const engine::Bounds&)>;

// The first word of a name picks y, the second z and the third x: UpBottomRight takes the highest
// y, the lowest z and the highest x, which is (1.5, 3, 1) here.
TEST(BoundsExtensionMethods, EachNamedCornerPicksItsFaces) {
    struct Case {
        const char* name;
        CornerFunction corner;
        glm::vec3 expected;
    };
    const std::vector<Case> cases{
        {"UpTopLeft", BoundsExtensionMethods::UpTopLeft, {0.5f, 3.0f, 5.0f}},
        {"UpTopRight", BoundsExtensionMethods::UpTopRight, {1.5f, 3.0f, 5.0f}},
        {"UpBottomLeft", BoundsExtensionMethods::UpBottomLeft, {0.5f, 3.0f, 1.0f}},
        {"UpBottomRight", BoundsExtensionMethods::UpBottomRight, {1.5f, 3.0f, 1.0f}},
        {"DownTopLeft", BoundsExtensionMethods::DownTopLeft, {0.5f, 1.0f, 5.0f}},
        {"DownTopRight", BoundsExtensionMethods::DownTopRight, {1.5f, 1.0f, 5.0f}},
        {"DownBottomLeft", BoundsExtensionMethods::DownBottomLeft, {0.5f, 1.0f, 1.0f}},
        {"DownBottomRight", BoundsExtensionMethods::DownBottomRight, {1.5f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // Exact comparison works because the box's numbers and their sums are exact in binary
        // floating point.
        EXPECT_EQ(c.corner(box), c.expected) << c.name;
    }
}

// zUp chooses between the Up and Down functions, which differ in y: TopLeft gives (0.5, 3, 5) when
// true and (0.5, 1, 5) when false.
TEST(BoundsExtensionMethods, FromCornerPicksTheTopOrBottomFace) {
    struct Case {
        Corner corner;
        bool zUp;
        CornerFunction same;
    };
    const std::vector<Case> cases{
        {Corner::TopLeft, true, BoundsExtensionMethods::UpTopLeft},
        {Corner::TopRight, true, BoundsExtensionMethods::UpTopRight},
        {Corner::BottomLeft, true, BoundsExtensionMethods::UpBottomLeft},
        {Corner::BottomRight, true, BoundsExtensionMethods::UpBottomRight},
        {Corner::TopLeft, false, BoundsExtensionMethods::DownTopLeft},
        {Corner::TopRight, false, BoundsExtensionMethods::DownTopRight},
        {Corner::BottomLeft, false, BoundsExtensionMethods::DownBottomLeft},
        {Corner::BottomRight, false, BoundsExtensionMethods::DownBottomRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundsExtensionMethods::FromCorner(box, c.corner, c.zUp), c.same(box))
            << engine::NameOf(c.corner) << " zUp " << c.zUp;
    }
}

TEST(BoundsExtensionMethods, FromCornerRefusesAValueThatIsNoCorner) {
    // Corner runs from 0 to 3, so 4 is the first value past the end and -1 the first below.
    for (const int value : {7, 4, -1}) {
        try {
            BoundsExtensionMethods::FromCorner(box, static_cast<Corner>(value), true);
            ADD_FAILURE() << "no error for corner " << value;
        } catch (const std::out_of_range& error) {
            // The wording is left free; the message just has to contain "corner" and the refused
            // number.
            const std::string message = error.what();
            EXPECT_NE(message.find("corner"), std::string::npos) << message;
            EXPECT_NE(message.find(std::to_string(value)), std::string::npos) << message;
        }
    }
}

} // namespace
