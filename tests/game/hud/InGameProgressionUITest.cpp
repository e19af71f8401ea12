// The level-progression strip: the block of consecutive numbers that holds index + 1, that
// number's marker grown and the arrow on it; without markers it refuses.
#include "game/hud/InGameProgressionUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/ProgressionUIElement.h"
#include "tests/support/GameSceneTest.h"

#include <string>
#include <vector>

namespace {

// Builds progression strips of a chosen number of markers and checks the numbers, sizes and arrow
// they end up with after a level index is given. Build records the markers in creation order in a
// list the tests share, so a test that builds a second strip clears the list first. Growth runs on
// the tween system, so sizes are read only after some frames have been stepped, while a refusal is
// read at once from the log.
constexpr glm::vec2 markerSize{100.0f, 80.0f};

class InGameProgressionUITest : public GameSceneTest {
protected:
    InGameProgressionUITest() { Scene().AddSystem<engine::TweenSystem>(Scene()); }

    // A strip of `markers` markers, and one switched-off marker that does not count.
    KV::UI::InGameProgressionUI& Build(int markers) {
        // Kept switched off until the markers and the arrow hang below it, so the component wakes
        // with the whole strip in place.
        engine::SceneObject& strip = Scene().CreateObject("Strip", nullptr, false);
        strip.AddComponent<engine::RectTransform>();
        for (int k = 0; k < markers; ++k) {
            elements.push_back(&Marker(strip, "Marker" + std::to_string(k)));
        }
        // Not added to elements, so the list holds just the markers the strip is expected to
        // count.
        Marker(strip, "Spare").Object().SetActive(false);
        engine::SceneObject& arrow = Scene().CreateObject("Arrow", &strip.GetTransform());
        auto& arrowRect = arrow.AddComponent<engine::RectTransform>();
        // Away from zero, so that a later position of zero shows the arrow was really moved.
        arrowRect.SetAnchoredPosition({500.0f, 40.0f});
        auto& ui = strip.AddComponent<KV::UI::InGameProgressionUI>();
        ui.arrowParent = arrow.GetHandle(&arrowRect);
        strip.SetActive(true);
        return ui;
    }

    ProgressionUIElement& Marker(engine::SceneObject& strip, std::string name) {
        engine::SceneObject& object = Scene().CreateObject(std::move(name), &strip.GetTransform());
        object.AddComponent<engine::RectTransform>().SetSizeOffset(markerSize);
        auto& label = object.AddComponent<engine::Text>();
        auto& element = object.AddComponent<ProgressionUIElement>();
        element.text = object.GetHandle(&label);
        return element;
    }

    static std::string Number(const ProgressionUIElement& element) { return element.text->GetText(); }
    static glm::vec2 Size(const ProgressionUIElement& element) {
        return element.Object().GetComponent<engine::RectTransform>()->SizeOffset();
    }

    std::vector<ProgressionUIElement*> elements;
};

TEST_F(InGameProgressionUITest, TheStripShowsTheBlockThatHoldsTheNextNumberWithItsMarkerSelected) {
    struct Case {
        int index;
        int first;    // number of the first marker
        int selected; // marker with the arrow
    };
    // Index 7 stands for number 8, which lies in the block 6 to 10 and so on marker 2. Indices 4
    // and 5 are the two sides of a block's edge: number 5 is the last of 1 to 5, and number 6
    // opens the next block.
    for (const Case& c : {Case{7, 6, 2}, Case{0, 1, 0}, Case{4, 1, 4}, Case{5, 6, 0}, Case{12, 11, 2}}) {
        SCOPED_TRACE(c.index);
        elements.clear();
        KV::UI::InGameProgressionUI& ui = Build(5);
        ASSERT_EQ(ui.Elements().size(), 5u) << "the switched-off marker is left out";
        ui.UpdateView(c.index);
        // The cast drops any part of a frame and the extra frame makes up for it, so at least 0.2
        // s have passed when the sizes are read.
        Step(static_cast<int>(0.2f / frame) + 1);
        for (int k = 0; k < 5; ++k) {
            const ProgressionUIElement& element = *elements[static_cast<std::size_t>(k)];
            EXPECT_EQ(Number(element), std::to_string(c.first + k)) << "marker " << k;
            // The selected marker grows in both directions, from 100 by 80 to 120 by 96.
            const glm::vec2 expected = k == c.selected ? markerSize * 1.2f : markerSize;
            EXPECT_FLOAT_EQ(Size(element).x, expected.x) << "marker " << k;
            EXPECT_FLOAT_EQ(Size(element).y, expected.y) << "marker " << k;
        }
        const engine::RectTransform* arrow = ui.arrowParent.Get();
        // The arrow becomes a child of the selected marker, so its position is now measured from
        // that marker.
        EXPECT_EQ(arrow->GetTransform().Parent(),
                  &elements[static_cast<std::size_t>(c.selected)]->GetTransform());
        EXPECT_EQ(arrow->AnchoredPosition(), glm::vec2(0.0f));
        Scene().Destroy(ui.Object());
        Scene().FlushDestroyed();
    }
}

TEST_F(InGameProgressionUITest, ASelectedMarkerShrinksBackWhenAnotherIsSelected) {
    KV::UI::InGameProgressionUI& ui = Build(3);
    // With three markers, indices 1 and 2 give numbers 2 and 3 of the same block, so the selection
    // moves from one marker to its neighbour and no number changes.
    ui.UpdateView(1);
    Step(30);
    ui.UpdateView(2);
    Step(30);
    EXPECT_FLOAT_EQ(Size(*elements[1]).x, markerSize.x);
    EXPECT_FLOAT_EQ(Size(*elements[2]).x, markerSize.x * 1.2f);
}

TEST_F(InGameProgressionUITest, AStripWithoutMarkersOrANegativeIndexIsRefused) {
    // Only the switched-off spare exists here, which must not save the strip from having 0
    // markers.
    KV::UI::InGameProgressionUI& empty = Build(0);
    empty.UpdateView(3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "InGameProgressionUI on Strip cannot show level index 3 with 0 markers."));
    elements.clear();
    KV::UI::InGameProgressionUI& strip = Build(5);
    strip.UpdateView(-1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "InGameProgressionUI on Strip cannot show level index -1 with 5 markers."));
    // Marker gives its label no text, so the refusal must come before any number is written.
    EXPECT_EQ(Number(*elements[0]), "") << "nothing changed";
}

} // namespace
