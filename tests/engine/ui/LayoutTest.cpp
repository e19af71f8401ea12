// Layout rectangles on the screen at several window sizes, the row layout, and the bar's value.
#include "UiScene.h"
#include "engine/ui/Bar.h"
#include "engine/ui/HorizontalLayout.h"

#include <vector>

using engine::Bar;
using engine::HorizontalLayout;
using engine::Rect;
using engine::RectTransform;
using engine::SceneObject;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f);
}

using LayoutTest = UiScene;

TEST_F(LayoutTest, ScreenRectanglesFollowTheWindowSize) {
    // A panel that fills the window less 50 units left and right and 100 top and bottom; a box
    // in the bottom-right corner, 20 units in and 30 up; a half-size strip hanging 10 units
    // below the top of the panel.
    SceneObject& panel = Element("panel", root, {0.0f, 0.0f}, {0.0f, 0.0f}, {-100.0f, -200.0f});
    panel.GetComponent<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SceneObject& corner =
        Element("corner", root, {1.0f, 0.0f}, {-20.0f, 30.0f}, {200.0f, 100.0f}, {1.0f, 0.0f});
    SceneObject& strip =
        Element("strip", panel, {0.5f, 1.0f}, {0.0f, -10.0f}, {400.0f, 100.0f}, {0.5f, 1.0f});
    strip.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});

    const struct {
        glm::ivec2 window;
        float rootWidth;
        Rect panel, corner, strip;
    } cases[] = {
        {{1080, 1920},
         1080.0f,
         {{50, 100}, {1030, 1820}},
         {{860, 30}, {1060, 130}},
         {{440, 1760}, {640, 1810}}},
        {{540, 960}, 1080.0f, {{25, 50}, {515, 910}}, {{430, 15}, {530, 65}}, {{220, 880}, {320, 905}}},
        // Landscape: 0.5625 pixels per unit, and the surface is 3413.33 units wide.
        {{1920, 1080},
         1920.0f / 0.5625f,
         {{28.125f, 56.25f}, {1891.875f, 1023.75f}},
         {{1796.25f, 16.875f}, {1908.75f, 73.125f}},
         {{903.75f, 990.0f}, {1016.25f, 1018.125f}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << " x " << c.window.y);
        ASSERT_TRUE(input.SetScreenSize(c.window));
        ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), c.panel);
        ExpectRect(corner.GetComponent<RectTransform>()->ScreenRect(), c.corner);
        ExpectRect(strip.GetComponent<RectTransform>()->ScreenRect(), c.strip);
        EXPECT_NEAR(root.GetComponent<RectTransform>()->Width(), c.rootWidth, 1e-2f);
        EXPECT_NEAR(panel.GetComponent<RectTransform>()->Width(), c.rootWidth - 100.0f, 1e-2f);
        EXPECT_NEAR(strip.GetComponent<RectTransform>()->Width(), 400.0f, 1e-4f); // its own units
    }
}

// A 600 x 100 row in the middle of the window (pixels 240..840 across, 910..1010 up) with a
// padding of 10 left, 30 right and 20 at the top, and 5 units between children.
class RowTest : public UiScene {
protected:
    RowTest() {
        row.AddComponent<RectTransform>().SetSizeOffset({600.0f, 100.0f});
        layout.SetPadding({10.0f, 30.0f, 20.0f, 0.0f});
        layout.SetSpacing(5.0f);
    }
    SceneObject& AddChild(float width) {
        return Element("icon", row, {0.5f, 0.5f}, {123.0f, 456.0f}, {width, 50.0f});
    }
    static float Left(const SceneObject& child) {
        return child.GetComponent<RectTransform>()->ScreenRect().min.x;
    }

    SceneObject& row = scene.CreateObject("row", &root.GetTransform());
    HorizontalLayout& layout = row.AddComponent<HorizontalLayout>();
};

TEST_F(RowTest, ChildrenAreLaidOutLeftToRightWithinThePadding) {
    SceneObject& first = AddChild(100.0f);
    SceneObject& second = AddChild(150.0f);
    const struct {
        HorizontalLayout::Alignment alignment;
        float firstLeft, secondLeft;
    } cases[] = {
        {HorizontalLayout::Alignment::Left, 250.0f, 355.0f},
        {HorizontalLayout::Alignment::Center, 402.5f, 507.5f}, // 255 of 560 units used
        {HorizontalLayout::Alignment::Right, 555.0f, 660.0f},
    };
    for (const auto& c : cases) {
        layout.SetAlignment(c.alignment);
        scene.Step(frame);
        EXPECT_FLOAT_EQ(Left(first), c.firstLeft);
        EXPECT_FLOAT_EQ(Left(second), c.secondLeft);
        // Centred between the top padding and the bottom: 15..65 units up the row.
        ExpectRect(second.GetComponent<RectTransform>()->ScreenRect(),
                   {{c.secondLeft, 925.0f}, {c.secondLeft + 150.0f, 975.0f}});
    }
}

TEST_F(RowTest, TheRowFollowsItsChildren) {
    SceneObject& first = AddChild(100.0f);
    SceneObject& second = AddChild(150.0f);
    scene.Step(frame);

    SceneObject& third = AddChild(80.0f);
    scene.Step(frame);
    EXPECT_FLOAT_EQ(Left(third), 510.0f);

    first.SetActive(false);
    scene.Step(frame);
    EXPECT_FLOAT_EQ(Left(second), 250.0f);
    EXPECT_FLOAT_EQ(Left(third), 405.0f);

    second.GetComponent<RectTransform>()->SetSizeOffset({200.0f, 50.0f});
    scene.Step(frame);
    EXPECT_FLOAT_EQ(Left(third), 455.0f);

    // Moved by someone else, the children stay until the row has a reason to lay out again.
    second.GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, 0.0f});
    scene.Step(frame);
    EXPECT_FLOAT_EQ(second.GetComponent<RectTransform>()->AnchoredPosition().x, 0.0f);
    layout.Rebuild();
    EXPECT_FLOAT_EQ(Left(second), 250.0f);
}

TEST_F(LayoutTest, ABarKeepsItsValueBetweenItsBounds) {
    SceneObject& object = Area("bar", root, {0.0f, 0.0f}, {1000.0f, 50.0f});
    Bar& bar = object.AddComponent<Bar>();
    SceneObject& fill = Element("fill", object, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    bar.SetFill(fill.GetComponent<RectTransform>());

    enum class Set { Min, Max, Value };
    const struct {
        Set what;
        float to;
        float value, fraction;
    } steps[] = {
        {Set::Value, 1.5f, 1.0f, 1.0f},   {Set::Value, -2.0f, 0.0f, 0.0f},  {Set::Max, 30.0f, 0.0f, 0.0f},
        {Set::Value, 12.0f, 12.0f, 0.4f}, {Set::Max, 0.0f, 0.0f, 0.0f}, // a lower maximum drags the value
        {Set::Max, 30.0f, 0.0f, 0.0f},    {Set::Value, 30.0f, 30.0f, 1.0f}, {Set::Min, 40.0f, 30.0f, 1.0f},
        {Set::Value, 35.0f, 35.0f, 0.5f}, // minimum above maximum: fills the other way
        {Set::Max, 40.0f, 40.0f, 0.0f},   // equal bounds
    };
    for (const auto& step : steps) {
        if (step.what == Set::Min) {
            bar.SetMin(step.to);
        } else if (step.what == Set::Max) {
            bar.SetMax(step.to);
        } else {
            bar.SetValue(step.to);
        }
        EXPECT_FLOAT_EQ(bar.Value(), step.value);
        EXPECT_FLOAT_EQ(bar.FillFraction(), step.fraction);
    }

    bar.SetMin(0.0f);
    bar.SetMax(4.0f);
    bar.SetValue(1.0f);
    ExpectRect(fill.GetComponent<RectTransform>()->ScreenRect(), {{0.0f, 0.0f}, {250.0f, 50.0f}});
}

} // namespace
