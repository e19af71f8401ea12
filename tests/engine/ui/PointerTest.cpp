// Touches on the interface: which button a release clicks, when a button does not react, what
// counts as "over the interface" for the scene beneath, the draw order and the group values
// passed down the tree, and scroll views dragged and wheeled.
#include "UiScene.h"
#include "engine/input/PointerEvent.h"
#include "engine/media/ParticleEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <utility>
#include <vector>

using engine::Button;
using engine::CanvasGroup;
using engine::Finger;
using engine::Image;
using engine::SceneObject;
using engine::ScrollView;
using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Two buttons side by side under a panel with a group control, and empty space around them.
class ButtonTest : public UiScene {
protected:
    // These are the middles of the two buttons. `outside` lies above both, still within the panel,
    // which has no graphic to catch a touch.
    static constexpr glm::vec2 onA{250.0f, 200.0f};
    static constexpr glm::vec2 onB{750.0f, 200.0f};
    static constexpr glm::vec2 outside{500.0f, 1000.0f};

    // Members are initialised in the order they are declared, so the panel and both counters have
    // to stand before the buttons that are made with them.
    SceneObject& panel = MakePanel();
    int clicksA = 0;
    int clicksB = 0;
    Button& a = MakeButton("a", panel, {100.0f, 100.0f}, {400.0f, 300.0f}, clicksA);
    Button& b = MakeButton("b", panel, {600.0f, 100.0f}, {900.0f, 300.0f}, clicksB);

private:
    SceneObject& MakePanel() {
        SceneObject& object = Area("panel", root, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        object.AddComponent<CanvasGroup>();
        return object;
    }
};

// A click needs the press and the release on the same button. What the finger passes over in
// between does not matter, as the path that crosses b on its way back to a shows.
TEST_F(ButtonTest, AReleaseClicksOnlyTheButtonThatWasPressed) {
    const struct {
        const char* name;
        std::vector<glm::vec2> path; // down, moves, up
        int a, b;
    } cases[] = {
        {"down and up on a", {onA, onA}, 1, 0},
        {"released outside", {onA, outside}, 0, 0},
        {"released over another button", {onA, onB}, 0, 0},
        {"pressed outside, released on a", {outside, onA}, 0, 0},
        {"wandered off and came back", {onA, outside, onB, onA}, 1, 0},
    };
    // Whoever watches every click hears each one after the button's own listeners.
    std::vector<int> observed; // the clicks the buttons had had by then
    // The sum of both counters tells the order: 1 means the button's own listener had already
    // counted the click, 0 would mean the observer was called first.
    ui.AddClickObserver([&] { observed.push_back(clicksA + clicksB); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicksA = clicksB = 0;
        observed.clear();
        input.QueuePointerDown(0, c.path.front());
        // Only the points between the first and the last are moves. A path of two points skips the
        // loop, so its release comes at a new place with no move before it. Writing i + 1 < size
        // avoids subtracting from an unsigned number.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            input.QueuePointerMove(0, c.path[i]);
        }
        input.QueuePointerUp(0, c.path.back());
        // The whole gesture is handled within this one frame, so the events have to be taken in
        // the order they were queued.
        scene.Step(frame);
        EXPECT_EQ(clicksA, c.a);
        EXPECT_EQ(clicksB, c.b);
        EXPECT_EQ(observed, c.a + c.b == 1 ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(ButtonTest, PressedWhileTheFingerIsDownOverIt) {
    std::vector<bool> pressed;
    // Each event gets a frame of its own, so that the pressed state can be read after every one.
    // The finger number is 4 to show that not only finger 0 can press.
    const auto step = [&](engine::PointerPhase phase, glm::vec2 at) {
        if (phase == engine::PointerPhase::Down) {
            input.QueuePointerDown(4, at);
        } else if (phase == engine::PointerPhase::Move) {
            input.QueuePointerMove(4, at);
        } else {
            input.QueuePointerUp(4, at);
        }
        scene.Step(frame);
        pressed.push_back(a.IsPressed());
    };
    step(engine::PointerPhase::Down, onA);
    step(engine::PointerPhase::Move, outside);
    step(engine::PointerPhase::Move, onA);
    step(engine::PointerPhase::Up, onA);
    // Leaving the button lifts the pressed look without giving up the press: coming back shows it
    // again, and the release then still clicks.
    EXPECT_THAT(pressed, ElementsAre(true, false, true, false));
    EXPECT_FALSE(b.IsPressed());
    EXPECT_EQ(clicksA, 1);
}

// Interaction can be taken away by the group above, by the button's own flag or by disabling the
// behaviour. A press that began while the button still reacted must not click either once that has
// changed.
TEST_F(ButtonTest, AButtonThatIsNotInteractableDoesNotClick) {
    auto& group = *panel.GetComponent<CanvasGroup>();
    const struct {
        const char* name;
        std::function<void(bool)> set; // false: take interaction away
        // When true, the change comes after the frame of the press and before the release.
        // Otherwise it comes before the press.
        bool betweenPressAndRelease;
    } cases[] = {
        {"group", [&](bool on) { group.SetInteractable(on); }, false},
        {"group, while pressed", [&](bool on) { group.SetInteractable(on); }, true},
        {"own flag", [&](bool on) { a.SetInteractable(on); }, false},
        {"own flag, while pressed", [&](bool on) { a.SetInteractable(on); }, true},
        {"behaviour disabled", [&](bool on) { a.SetEnabled(on); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicksA = 0;
        if (!c.betweenPressAndRelease) {
            c.set(false);
        }
        input.QueuePointerDown(0, onA);
        scene.Step(frame);
        if (c.betweenPressAndRelease) {
            c.set(false);
        }
        input.QueuePointerUp(0, onA);
        scene.Step(frame);
        EXPECT_EQ(clicksA, 0);

        // With interaction given back, one tap has to click exactly once, so the refused press
        // leaves nothing behind that would block or double it.
        c.set(true);
        Tap(onA, onA);
        EXPECT_EQ(clicksA, 1);
    }
}

TEST_F(ButtonTest, TheTopmostElementUnderTheFingerDecides) {
    // A cover over the left half of both buttons, after them in the tree, and a caption on b.
    SceneObject& cover = Area("cover", root, {0.0f, 0.0f}, {500.0f, 400.0f});
    auto& coverImage = cover.AddComponent<Image>();
    // The area is given relative to b and is as large as b, so a touch anywhere on the button
    // meets the caption first.
    SceneObject& caption = Area("caption", b.Object(), {0.0f, 0.0f}, {300.0f, 200.0f});
    caption.AddComponent<engine::Text>().SetText("b");

    Tap(onA, onA);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(ui.HitTest(onA), &cover);

    // The image stays where it is and is only left out of the search for touches, so a is reached
    // through it.
    coverImage.SetRaycastTarget(false);
    Tap(onA, onA);
    EXPECT_EQ(clicksA, 1);

    // Touching the caption is touching its button.
    Tap(onB, onB);
    // The hit is the caption itself, and the click then goes to the button above it in the tree.
    // Code that compares a hit with a button has to expect its children too.
    EXPECT_EQ(ui.HitTest(onB), &caption);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ButtonTest, OverTheInterfaceOnlyWhereSomethingCatchesTouches) {
    // An overlay with a shade image over button a and some empty space beside it; the scene
    // listens for fingers going down.
    const glm::vec2 onScene{450.0f, 350.0f};
    SceneObject& overlay = Area("overlay", root, {0.0f, 0.0f}, {500.0f, 400.0f});
    auto& overlayGroup = overlay.AddComponent<CanvasGroup>();
    SceneObject& shade = Area("shade", overlay, {0.0f, 0.0f}, {500.0f, 400.0f});
    auto& shadeImage = shade.AddComponent<Image>();
    auto& shadeGroup = shade.AddComponent<CanvasGroup>();
    auto& surface = *root.GetComponent<engine::Canvas>();
    std::vector<Finger> fingers;
    input.AddFingerDownListener([&](const Finger& finger) { fingers.push_back(finger); });
    // It undoes the change of every row at once, so each row starts from the same blocking overlay
    // and a new row needs its own reset added here.
    const auto restore = [&] {
        overlayGroup.SetBlocksTouches(true);
        overlayGroup.SetOpacity(1.0f);
        shadeGroup.SetBlocksTouches(true);
        shadeImage.SetRaycastTarget(true);
        overlay.SetActive(true);
        surface.SetEnabled(true);
    };

    const struct {
        const char* name;
        std::function<void()> change;
        // A transparent overlay still catches touches, so fading one out does not open the scene
        // beneath. With the surface off nothing catches them, but the buttons belong to that
        // surface and do not click either.
        bool over;   // a finger beside the buttons, on the scene beneath
        int clicksA; // a tap on button a under the overlay
    } cases[] = {
        {"overlay blocks touches", [] {}, true, 0},
        {"overlay group lets touches through", [&] { overlayGroup.SetBlocksTouches(false); }, false, 1},
        {"inner group lets touches through", [&] { shadeGroup.SetBlocksTouches(false); }, false, 1},
        {"shade is no raycast target", [&] { shadeImage.SetRaycastTarget(false); }, false, 1},
        {"overlay inactive", [&] { overlay.SetActive(false); }, false, 1},
        {"overlay transparent", [&] { overlayGroup.SetOpacity(0.0f); }, true, 0},
        {"surface off", [&] { surface.SetEnabled(false); }, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        fingers.clear();
        clicksA = 0;
        // The tap on the scene has to come first, because the checks below read its finger as the
        // first in the list.
        Tap(onScene, onScene);
        Tap(onA, onA);
        // An assertion that ends the test is needed here, since the lines after it index into the
        // list.
        ASSERT_EQ(fingers.size(), 2u);
        EXPECT_EQ(fingers[0].startedOverInterface, c.over);
        EXPECT_EQ(fingers[0].isOverInterface, c.over);
        EXPECT_EQ(clicksA, c.clicksA);
        restore();
    }
    // A group control without a graphic of its own covers nothing.
    EXPECT_FALSE(input.IsOverInterface(outside));
}

// Opacities multiply on the way down: 0.5 on the page and 0.5 on the box give 0.25 for the box.
// The parent is drawn before its child, and "top" comes last because it was added to the root
// after the panel.
TEST_F(ButtonTest, GroupsPassTheirValuesDownAndLaterSiblingsAreDrawnOnTop) {
    SceneObject& page = Area("page", panel, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    page.AddComponent<Image>().SetPicture("page");
    page.AddComponent<CanvasGroup>().SetOpacity(0.5f);
    SceneObject& box = Area("box", page, {10.0f, 10.0f}, {20.0f, 20.0f});
    box.AddComponent<Image>().SetPicture("box");
    auto& boxGroup = box.AddComponent<CanvasGroup>();
    boxGroup.SetOpacity(0.5f);
    boxGroup.SetInteractable(false);
    SceneObject& hidden = Area("hidden", root, {0.0f, 0.0f}, {10.0f, 10.0f});
    // A surface that is switched off takes everything below it out of the draw list, so "never"
    // must not appear.
    hidden.AddComponent<engine::Canvas>().SetEnabled(false);
    Area("never", hidden, {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<Image>().SetPicture("never");
    Area("top", root, {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<Image>().SetPicture("top");
    panel.GetComponent<CanvasGroup>()->SetBlocksTouches(false);

    std::vector<engine::UiSystem::DrawItem> items;
    ui.CollectDrawList(items);
    std::vector<std::pair<std::string, float>> drawn;
    for (const auto& item : items) {
        // Graphics without a picture are left out, so the list holds just the images named in this
        // test.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic);
            image != nullptr && !image->Picture().empty()) {
            drawn.emplace_back(image->Picture(), item.opacity);
        }
    }
    EXPECT_THAT(drawn, ElementsAre(Pair("page", 0.5f), Pair("box", 0.25f), Pair("top", 1.0f)));

    const engine::GroupState inBox = engine::EffectiveGroupState(box);
    EXPECT_FLOAT_EQ(inBox.opacity, 0.25f);
    // One group on the way up that refuses is enough. The box's own group refuses interaction and
    // the outer panel's refuses to block touches, whatever the groups between them say.
    EXPECT_FALSE(inBox.interactable);
    EXPECT_FALSE(inBox.blocksTouches); // the outer panel lets touches through
}

// Particle effects on elements are drawn in the interface's order, over their element's
// rectangle: only while they play and their surface is on.
TEST_F(ButtonTest, PlayingEffectsOnElementsAreDrawnInTreeOrder) {
    SceneObject& under = Area("under", panel, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    under.AddComponent<Image>().SetPicture("under");
    SceneObject& sparks = Area("sparks", panel, {100.0f, 200.0f}, {300.0f, 600.0f});
    auto& playing = sparks.AddComponent<engine::ParticleEffect>();
    playing.SetLooping(true);
    playing.Play();
    SceneObject& quiet = Area("quiet", panel, {0.0f, 0.0f}, {10.0f, 10.0f});
    // This effect is set up but not played, so it must be missing from the list, like the one that
    // plays under the surface that is off.
    quiet.AddComponent<engine::ParticleEffect>().SetLooping(true);
    SceneObject& hidden = Area("hidden", root, {0.0f, 0.0f}, {10.0f, 10.0f});
    hidden.AddComponent<engine::Canvas>().SetEnabled(false);
    auto& behindHidden =
        Area("behind", hidden, {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<engine::ParticleEffect>();
    behindHidden.SetLooping(true);
    behindHidden.Play();
    Area("over", panel, {0.0f, 0.0f}, {10.0f, 10.0f}).AddComponent<Image>().SetPicture("over");

    std::vector<engine::UiSystem::DrawItem> items;
    ui.CollectDrawList(items);
    std::vector<std::string> order;
    const engine::UiSystem::DrawItem* effect = nullptr;
    for (const auto& item : items) {
        // A draw item carries either an effect or a graphic, so whoever draws the list has to look
        // at which of the two is set.
        if (item.effect != nullptr) {
            EXPECT_EQ(item.graphic, nullptr);
            order.push_back(item.effect->Object().Name());
            // The pointer stays valid because the list is not changed after it has been filled.
            effect = &item;
        } else if (const auto* image = dynamic_cast<const Image*>(item.graphic);
                   image != nullptr && !image->Picture().empty()) {
            order.push_back(image->Picture());
        }
    }
    EXPECT_THAT(order, ElementsAre("under", "sparks", "over"));
    ASSERT_NE(effect, nullptr);
    // The element spans 100 to 300 across and 200 to 600 up, so its middle is (200, 400) in
    // interface units. The canvas scale turns that into the pixels of the draw item.
    const glm::vec2 pixels = ui.CanvasScale() * glm::vec2(200.0f, 400.0f);
    EXPECT_NEAR(effect->screenRect.Center().x, pixels.x, 0.5f);
    EXPECT_NEAR(effect->screenRect.Center().y, pixels.y, 0.5f);
}

// A vertical scroll view over pixels 100..600 across and 100..1100 up, its content 3000 units
// long with a button hanging 100 units below its top (at 800..1000 up while not scrolled).
class ScrollViewTest : public UiScene {
protected:
    // By the time this body runs every member has been initialised, so the counter can be handed
    // to the button although it is declared last.
    ScrollViewTest() {
        // The graphic lets the bare part of the view catch touches, so that drags can also begin
        // beside the button.
        viewport.AddComponent<Image>();
        view.Content().SetSizeOffset({0.0f, 3000.0f});
        // The button is made with an empty rectangle and placed afterwards, because it has to hang
        // from the top edge of the content.
        MakeButton("button", view.Content().Object(), {0.0f, 0.0f}, {0.0f, 0.0f}, clicks);
        // The button is the first child of the content. Anything added before it would be moved in
        // its place.
        auto& rect = *view.Content().GetTransform().Child(0)->Object().GetComponent<engine::RectTransform>();
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetAnchoredPosition({0.0f, -100.0f});
        rect.SetSizeOffset({400.0f, 200.0f});
    }
    // The press, one move and the release all fall into one frame, so the view has to scroll by
    // the full distance even when no frame passes in between.
    void Drag(glm::vec2 from, glm::vec2 to) {
        input.QueuePointerDown(1, from);
        input.QueuePointerMove(1, to);
        input.QueuePointerUp(1, to);
        scene.Step(frame);
    }

    SceneObject& viewport = Area("viewport", root, {100.0f, 100.0f}, {600.0f, 1100.0f});
    ScrollView& view = viewport.AddComponent<ScrollView>();
    int clicks = 0;
};

// The offset grows as the finger moves up. It is held between 0 and 2000, the 3000 units of
// content less the 1000 of the viewport: from 1500, a drag of 940 would reach 2440 and stops at
// 2000.
TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerAndClicksNothing) {
    const struct {
        const char* name;
        float startOffset;
        glm::vec2 from, to;
        float offset;
        int clicks;
    } cases[] = {
        {"dragged up over the button", 0.0f, {350.0f, 900.0f}, {350.0f, 1050.0f}, 150.0f, 0},
        {"a shake under the threshold is a tap", 0.0f, {350.0f, 900.0f}, {355.0f, 910.0f}, 0.0f, 1},
        {"dragged down", 500.0f, {350.0f, 300.0f}, {350.0f, 100.0f}, 300.0f, 0},
        {"dragged down past the start", 100.0f, {350.0f, 1000.0f}, {350.0f, 200.0f}, 0.0f, 0},
        {"dragged up past the end", 1500.0f, {350.0f, 150.0f}, {350.0f, 1090.0f}, 2000.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetScrollOffset(c.startOffset);
        clicks = 0;
        Drag(c.from, c.to);
        EXPECT_FLOAT_EQ(view.ScrollOffset(), c.offset);
        EXPECT_EQ(clicks, c.clicks);
    }
    input.SetScreenSize({540, 960}); // half the pixels per unit: twice the units per pixel
    view.SetScrollOffset(0.0f);
    // The finger travels 400 pixels, which are 800 units at this size. The offset is counted in
    // units, not pixels.
    Drag({175.0f, 100.0f}, {175.0f, 500.0f});
    EXPECT_FLOAT_EQ(view.ScrollOffset(), 800.0f);
    view.SetScrollOffset(5000.0f);
    EXPECT_FLOAT_EQ(view.ScrollOffset(), 2000.0f);
}

// A notch is worth 100 units, and a positive one goes back towards the start. The turns build on
// each other: 300 - 100 = 200, then 200 + 250 = 450, then both ends of the range, so their order
// matters.
TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderThePointer) {
    view.SetScrollOffset(300.0f);
    const struct {
        glm::vec2 at;
        float notches;
        float offset;
    } turns[] = {
        {{350.0f, 500.0f}, 1.0f, 200.0f},  {{350.0f, 500.0f}, -2.5f, 450.0f},
        {{350.0f, 500.0f}, 10.0f, 0.0f},   {{350.0f, 500.0f}, -50.0f, 2000.0f},
        {{800.0f, 500.0f}, 5.0f, 2000.0f}, // beside the view
    };
    for (const auto& turn : turns) {
        input.QueueWheel(turn.at, turn.notches);
        scene.Step(frame);
        EXPECT_FLOAT_EQ(view.ScrollOffset(), turn.offset);
    }
}

// The point at 1125 is on the button but above the viewport's top at 1100, so it must neither
// click nor count as the interface. At 1000 both the button and the viewport are under the finger.
TEST_F(ScrollViewTest, ContentCatchesTouchesOnlyWithinTheViewport) {
    view.SetScrollOffset(150.0f); // the button now spans 950..1150 up, past the viewport's top
    Tap({350.0f, 1125.0f}, {350.0f, 1125.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(input.IsOverInterface({350.0f, 1125.0f}));
    Tap({350.0f, 1000.0f}, {350.0f, 1000.0f});
    EXPECT_EQ(clicks, 1);

    viewport.AddComponent<CanvasGroup>().SetInteractable(false);
    // A group that refuses interaction stops the dragging as well. This drag of 400 would
    // otherwise have moved the offset to 550.
    Drag({350.0f, 500.0f}, {350.0f, 900.0f});
    EXPECT_FLOAT_EQ(view.ScrollOffset(), 150.0f);
}

} // namespace
