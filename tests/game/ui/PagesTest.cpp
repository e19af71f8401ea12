// Pages: the component lookups and their failures, the group switch, the fade timings, the
// slide directions over the interface width, and the popup driven through its close button.
#include "engine/ui/Button.h"
#include "game/core/Subscriptions.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPageFade.h"
#include "game/ui/UIPagePopup.h"
#include "game/ui/UIPageSlide.h"
#include "game/utilities/UI.h"
#include "tests/game/ui/UiSceneTest.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using KV::Direction;
using KV::UI::UIPageFade;
using KV::UI::UIPageSlide;

// Checks single pages by calling Show and Hide and counting the frames until the canvas, opacity,
// touch flags or position change. HiddenPage brings a page to a known hidden start, and the small
// static checks read its components afterwards. Times are given in seconds and checked in frames
// at 60 per second, so 0.25 s is 15 frames. Tests that loop over cases destroy each page and step
// once before the next. The popup tests build on the same fixture for its checks, but their page
// initialises itself and so does not go through HiddenPage.
class PagesTest : public UiSceneTest {
protected:
    // An initialised page, active, hidden at once.
    template <typename Page> Page& HiddenPage(std::string name) {
        Page& page = MakePage<Page>(std::move(name));
        page.Object().SetActive(true);
        // A second Initialize returns false, so this also shows that activation alone did not
        // initialise the page. A page that initialises itself on waking would fail here.
        EXPECT_TRUE(page.Initialize());
        page.Hide(true);
        return page;
    }
    static bool Drawn(const UIPage& page) { return page.GetCanvas()->Enabled(); }
    // Touchable and Deaf are not opposites: with just one of the two flags on, both are false. A
    // test that needs a definite state has to ask for the one it means.
    static bool Touchable(const UIPage& page) {
        return page.GetCanvasGroup()->Interactable() && page.GetCanvasGroup()->BlocksTouches();
    }
    static bool Deaf(const UIPage& page) {
        return !page.GetCanvasGroup()->Interactable() && !page.GetCanvasGroup()->BlocksTouches();
    }
    static float Opacity(const UIPage& page) { return page.GetCanvasGroup()->Opacity(); }
};

TEST_F(PagesTest, InitializeFindsTheThreeComponentsOnceAndNamesTheFirstMissing) {
    struct Case {
        bool canvas, rect, group;
        std::string message;
    };
    // The lookup order is canvas, rect, group. The last case lacks all three and still reports
    // only the canvas, because the lookup stops at the first failure.
    const std::vector<Case> cases{
        {false, true, true, "error: Couldn't get Canvas component on Page"},
        {true, false, true, "error: Couldn't get RectTransform component on Page"},
        {true, true, false, "error: Couldn't get CanvasGroup component on Page"},
        {false, false, false, "error: Couldn't get Canvas component on Page"},
    };
    for (const Case& c : cases) {
        log.Clear();
        engine::SceneObject& object = Scene().CreateObject("Page", &root.GetTransform());
        if (c.canvas) {
            object.AddComponent<engine::Canvas>();
        }
        if (c.rect) {
            object.AddComponent<engine::RectTransform>();
        }
        if (c.group) {
            object.AddComponent<engine::CanvasGroup>();
        }
        auto& page = object.AddComponent<UIPageFade>();
        EXPECT_FALSE(page.Initialize());
        EXPECT_FALSE(page.IsInitialized());
        EXPECT_EQ(page.GetCanvas() != nullptr, c.canvas) << "what was found before stays";
        // On an uninitialised page both calls log an error and return; the log below holds exactly
        // these two after the lookup failure.
        page.Show(false);
        page.Hide(true);
        EXPECT_EQ(Logged(), (std::vector<std::string>{
                                c.message, "error: Cannot open MenuPage Page, it is not initialized.",
                                "error: Cannot close MenuPage Page, it is not initialized."}));
        Scene().Destroy(object);
        Step();
    }

    log.Clear();
    UIPageFade& page = MakePage<UIPageFade>("Settings");
    page.Object().SetActive(true);
    EXPECT_TRUE(page.Initialize());
    // False here means nothing was done, not that the page is unusable: it stays initialised and
    // logs a warning instead of an error.
    EXPECT_FALSE(page.Initialize());
    EXPECT_TRUE(page.IsInitialized());
    EXPECT_EQ(Logged(),
              (std::vector<std::string>{"warning: Settings is already initialized, cancelling initialize."}));
}

TEST_F(PagesTest, SetValueSwitchesTheWholeGroup) {
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    // The group starts at neither end, partly transparent and not interactable, so switching it on
    // has to write these values.
    group.SetOpacity(0.3f);
    group.SetInteractable(false);
    KV::Utilities::UI::SetValue(group, true);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksTouches());
    EXPECT_EQ(group.Opacity(), 1.0f);
    KV::Utilities::UI::SetValue(group, false);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksTouches());
    EXPECT_EQ(group.Opacity(), 0.0f);
}

TEST_F(PagesTest, FadeInWaitsFadesAndTakesTouchesLast) {
    struct Case {
        float delay, transition, clickable;
        int firstVisibleFrame, opaqueFrame, touchableFrame; // the fade starts in the frame the delay ends
    };
    // The times add up: 0.25 s of delay is 15 frames, the fade ends at 15 + 15 = 30 and touches
    // come at 30 + 15 = 45. In the last row 0.1 s is 6 frames, so touches come at 45 + 6 = 51.
    const std::vector<Case> cases{
        {0.25f, 0.25f, 0.25f, 15, 30, 45}, // the defaults
        {0.0f, 0.5f, 0.0f, 1, 30, 30},     // touchable as the fade ends
        {0.5f, 0.25f, 0.1f, 30, 45, 51},
    };
    for (const Case& c : cases) {
        UIPageFade& page = HiddenPage<UIPageFade>("Page");
        page.delayBeforeShowing = c.delay;
        page.SetTransitionTime(c.transition);
        page.clickableAfter = c.clickable;

        page.Show(false);
        // The canvas is on through the whole delay, while the opacity is still 0; being drawn does
        // not mean being visible.
        EXPECT_TRUE(Drawn(page)) << "drawn at once";
        EXPECT_TRUE(Deaf(page));
        // -1 stands for not seen yet, so each variable keeps the first frame that meets its
        // condition, and a condition never met fails the comparison.
        int visible = -1, opaque = -1, touchable = -1;
        // 90 frames run well past the slowest case, 51.
        for (int f = 1; f <= 90; ++f) {
            Step();
            if (visible < 0 && Opacity(page) > 0.0f) {
                visible = f;
            }
            if (opaque < 0 && Opacity(page) == 1.0f) {
                opaque = f;
            }
            if (touchable < 0 && Touchable(page)) {
                touchable = f;
            }
            // The two touch flags must switch in the same frame, so that no frame has one without
            // the other.
            EXPECT_EQ(page.GetCanvasGroup()->Interactable(), page.GetCanvasGroup()->BlocksTouches());
        }
        EXPECT_EQ(visible, c.firstVisibleFrame) << c.delay;
        EXPECT_EQ(opaque, c.opaqueFrame) << c.delay;
        EXPECT_EQ(touchable, c.touchableFrame) << c.delay;
        Scene().Destroy(page.Object());
        Step();
    }
}

TEST_F(PagesTest, FadeOutTurnsDeafAtOnceAndSwitchesTheSurfaceOffAtTheEnd) {
    UIPageFade& page = HiddenPage<UIPageFade>("Page");
    // Shown at once, a fade page is drawn, opaque and touchable with no frame in between.
    page.Show(true);
    EXPECT_TRUE(Drawn(page));
    EXPECT_TRUE(Touchable(page));
    EXPECT_EQ(Opacity(page), 1.0f);

    page.Hide(false);
    EXPECT_TRUE(Deaf(page)) << "before any animation";
    EXPECT_EQ(FramesUntil([&] { return !Drawn(page); }), 15);
    EXPECT_EQ(Opacity(page), 0.0f);

    // A fade-out is not stopped by a show that starts meanwhile: it still switches the surface
    // off when it ends, while the fade-in runs on.
    page.Show(true);
    page.Hide(false);
    // Five frames of the fade-out have run when the show starts; the canvas goes off 10 frames
    // later, at the fade-out's own 15.
    Step(5);
    page.Show(false);
    EXPECT_EQ(FramesUntil([&] { return !Drawn(page); }), 10);
    // The whole show takes 45 frames, so after 60 it is finished: the opacity has reached 1
    // although the canvas stays off.
    StepSeconds(1.0f);
    EXPECT_FALSE(Drawn(page));
    EXPECT_EQ(Opacity(page), 1.0f);
}

TEST_F(PagesTest, ShowingAnOpaquePageStillKeepsItDeafForTheWholeShow) {
    UIPageFade& page = HiddenPage<UIPageFade>("Page");
    page.Show(true);
    page.Show(false);
    // Frames 1 to 44 must be deaf and frame 45 touchable: the full delay, fade and wait run even
    // though there is nothing left to fade. The opacity stays at 1 and does not restart from 0.
    for (int f = 1; f < 45; ++f) {
        Step();
        ASSERT_TRUE(Deaf(page)) << "frame " << f;
        ASSERT_EQ(Opacity(page), 1.0f);
    }
    Step();
    EXPECT_TRUE(Touchable(page));
}

TEST_F(PagesTest, SlidesTravelOneInterfaceWidthOnTheSideTheDirectionGives) {
    // The travel distance comes from this width, so it must be set before a page slides.
    KV::UI::UIManager::SetWidth(1080.0f);
    struct Case {
        Direction direction;
        float showFrom, hideTo;
    };
    // Right and Left name the way the page moves: with Right it enters from -1080 and leaves to
    // 1080. Up and Down also travel sideways, entering from the right and leaving to the right.
    const std::vector<Case> cases{
        {Direction::Right, -1080.0f, 1080.0f},
        {Direction::Left, 1080.0f, -1080.0f},
        {Direction::Up, 1080.0f, 1080.0f},
        {Direction::Down, 1080.0f, 1080.0f},
    };
    for (const Case& c : cases) {
        UIPageSlide& page = HiddenPage<UIPageSlide>("Tab");
        // The page starts and ends its travel at the height of its size offset.
        page.GetRectTransform()->SetSizeOffset({0.0f, -240.0f});
        // Declared inside the loop, so each direction counts its own raises.
        int shown = 0, hidden = 0;
        Subscriptions listening;
        listening.Add(page.ShowPage, this, [&] { ++shown; });
        listening.Add(page.HidePage, this, [&] { ++hidden; });
        page.SetSlideDirection(c.direction);

        page.Show(false);
        EXPECT_EQ(shown, 1) << "raised as the slide starts";
        EXPECT_TRUE(Drawn(page));
        EXPECT_TRUE(Deaf(page));
        EXPECT_EQ(page.GetRectTransform()->AnchoredPosition(), glm::vec2(c.showFrom, -240.0f));
        // The height moves as well: the page travels from y = -240 to 0 while x goes to 0, and
        // Hide takes it back to -240.
        EXPECT_EQ(FramesUntil([&] { return page.GetRectTransform()->AnchoredPosition() == glm::vec2(0.0f); }),
                  15);
        EXPECT_EQ(FramesUntil([&] { return Touchable(page); }), 15) << "clickableAfter after the slide";

        page.Hide(false);
        EXPECT_EQ(hidden, 1);
        EXPECT_TRUE(Deaf(page));
        EXPECT_EQ(FramesUntil([&] { return !Drawn(page); }), 15);
        EXPECT_EQ(page.GetRectTransform()->AnchoredPosition(), glm::vec2(c.hideTo, -240.0f));

        // At once: only the surface changes, and nobody hears of it.
        page.Show(true);
        page.Hide(true);
        page.Show(true);
        EXPECT_TRUE(Drawn(page));
        // Unlike a fade page, a slide page shown at once leaves its touch flags and position
        // alone, so here it is drawn while still a full width off screen.
        EXPECT_TRUE(Deaf(page)) << "stays deaf until an animated show completes";
        EXPECT_EQ(page.GetRectTransform()->AnchoredPosition(), glm::vec2(c.hideTo, -240.0f));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(hidden, 1);

        // The listeners refer to counters local to this pass and hang on events of the page, so
        // they are removed before either goes away.
        listening.RemoveAll();
        Scene().Destroy(page.Object());
        Step();
    }
}

class PopupTest : public PagesTest {
protected:
    // The popup is woken last, once it has its box and close button, because it initialises itself
    // on waking and puts both into their hidden state.
    PopupTest() {
        box.SetActive(true);
        box.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        box.GetComponent<engine::RectTransform>()->SetSizeOffset({800.0f, 800.0f});
        popup.popup = box.Handle();
        popup.closeButton = close.Object().GetHandle(&close);
        popup.Object().SetActive(true);
    }
    glm::vec3 BoxScale() const { return box.GetTransform().LocalScale(); }

    // The order of these three matters: the box is made inside the popup and the button inside the
    // box.
    UIPagePopup& popup = MakePage<UIPagePopup>("RankOnboarding");
    engine::SceneObject& box = Panel("Box", &popup.Object());
    engine::Button& close = MakeButton("Close", box);
};

TEST_F(PopupTest, AppearsGrowingThenTheCloseButtonHidesIt) {
    EXPECT_TRUE(popup.IsInitialized()) << "initialised at creation";
    EXPECT_FALSE(Drawn(popup));
    EXPECT_EQ(Opacity(popup), 0.0f);
    EXPECT_EQ(BoxScale(), glm::vec3(0.0f));
    EXPECT_FALSE(close.Interactable());

    popup.Show(true); // a popup always animates
    EXPECT_TRUE(Drawn(popup));
    EXPECT_TRUE(Deaf(popup));
    // Eight frames, two for the click and five more make 15, the 0.25 s the appearance takes. The
    // ignored click neither delays nor restarts it.
    Step(8);
    EXPECT_GT(Opacity(popup), 0.0f);
    EXPECT_LT(Opacity(popup), 1.0f);
    Click(close.Object()); // appearing: not visible yet, so nothing happens
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(FramesUntil([&] { return popup.IsVisible(); }), 5);
    EXPECT_TRUE(Touchable(popup));
    EXPECT_TRUE(close.Interactable());
    EXPECT_EQ(Opacity(popup), 1.0f);
    EXPECT_EQ(BoxScale(), glm::vec3(1.0f));

    Click(close.Object());
    EXPECT_TRUE(popup.IsVisible()) << "visible until the hide completes";
    // Fade and slide pages turn deaf as soon as a hide starts; the popup does not, which is why
    // the second click below still reaches the button.
    EXPECT_TRUE(Touchable(popup)) << "a hide leaves input on while it runs";
    Step();
    EXPECT_LT(BoxScale().x, 1.0f);
    // Clicked again while it disappears: the disappearance starts over.
    Step(5);
    Click(close.Object());
    // One frame, five more and the two of the click had already run. Had the first hide gone on, 7
    // frames would remain; 15 shows a fresh start.
    EXPECT_EQ(FramesUntil([&] { return !Drawn(popup); }), 15);
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_TRUE(Deaf(popup));
    EXPECT_FALSE(close.Interactable());
    EXPECT_EQ(BoxScale(), glm::vec3(0.0f));
}

TEST_F(PopupTest, ShowingAVisiblePopupStartsTheAppearanceFromNothing) {
    popup.Show(false);
    // 30 frames, twice the length of the appearance.
    StepSeconds(0.5f);
    ASSERT_TRUE(popup.IsVisible());

    popup.Show(false);
    // Show drops the popup back to its hidden values in the call itself, before any frame runs.
    EXPECT_FALSE(popup.IsVisible());
    EXPECT_EQ(Opacity(popup), 0.0f);
    EXPECT_EQ(BoxScale(), glm::vec3(0.0f));
    EXPECT_FALSE(close.Interactable());
    Step();
    EXPECT_GT(Opacity(popup), 0.0f);
    EXPECT_LT(Opacity(popup), 0.5f);
    // With the frame stepped above this makes the full 15, so the repeated appearance is not
    // shortened.
    EXPECT_EQ(FramesUntil([&] { return popup.IsVisible(); }), 14);
    EXPECT_EQ(BoxScale(), glm::vec3(1.0f));
}

} // namespace
