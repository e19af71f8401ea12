// The home tabs driven by clicks on their buttons: slides one way or the other by the order of
// the tabs, clicks dropped while a switch animates, the highlight moving with the clicks; and
// the information overlay opened with the O key and stepped through with its page buttons.
#include "engine/input/Key.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/ui/UIHomeScreenManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMultiPageInformationMenu.h"
#include "game/ui/UIMultiPageInformationMenuPage.h"
#include "game/ui/UIPageSelectionController.h"
#include "game/ui/UIPageSelector.h"
#include "game/ui/UIPageSlide.h"
#include "tests/game/ui/UiSceneTest.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace {

using KV::Scripts::UI::UIHomeScreenManager;
using KV::UI::UIPageSlide;

// Builds small tab and overlay scenes, sends them clicks and key presses, and checks the state
// left after a counted number of frames. In the tab tests a click on a button reaches
// UIHomeScreenManager, which picks the slide direction and raises PageSelected; the fixture
// records each raise in `selected`. Construction order matters: buttons and listener must be in
// place before Home wakes, because waking it selects the default tab. Times are in seconds at 60
// frames each, so a slide of 0.25 s is 15 frames, and a click itself takes two frames.
constexpr glm::vec2 plainSize{300.0f, 200.0f};
constexpr glm::vec2 selectedSize{420.0f, 260.0f};

// Three tabs over a bar of three tab buttons, the bar woken first so that its buttons hear the
// default tab.
class HomeTabsTest : public UiSceneTest {
protected:
    // The members declared below are built before this body runs, so `home` and its manager
    // already exist here. Each tab is set active while Home still sleeps, so the tabs wake
    // together with Home at the end.
    HomeTabsTest() {
        KV::UI::UIManager::SetWidth(1080.0f);
        engine::SceneObject& bar = Panel("TabBar");
        bar.AddComponent<UIPageSelectionController>();
        const std::array<std::string, 3> names{"Levels", "Shop", "Rank"};
        for (std::size_t i = 0; i < 3; ++i) {
            tabs[i] = &MakePage<UIPageSlide>(names[i] + "Tab", &home);
            tabs[i]->Object().SetActive(true);
            // The buttons stand side by side at x = -360, 0 and 360, so each click has its own
            // target.
            UIPageSelector& button = MakeButton<UIPageSelector>(
                names[i] + "Button", bar, {-360.0f + 360.0f * static_cast<float>(i), -800.0f});
            button.Object().GetComponent<engine::RectTransform>()->SetSizeOffset(plainSize);
            button.correspondingPage = tabs[i]->Object().GetHandle(tabs[i]);
            button.selectedSize = selectedSize;
            engine::SceneObject& icon = Scene().CreateObject("Icon", &button.GetTransform());
            button.iconParent = icon.GetHandle(&icon.AddComponent<engine::RectTransform>());
            engine::SceneObject& caption = Scene().CreateObject("Caption", &button.GetTransform());
            caption.AddComponent<engine::RectTransform>();
            button.text = caption.GetHandle(&caption.AddComponent<engine::Text>());
            engine::SceneObject& highlight = Scene().CreateObject("Highlight", &button.GetTransform());
            highlight.AddComponent<engine::RectTransform>();
            button.background = highlight.GetHandle(&highlight.AddComponent<engine::CanvasGroup>());
            buttons[i] = &button;
        }
        // The default page must be set before Home wakes; the first test expects it to be current
        // without any click.
        manager.defaultPage = tabs[0]->Object().GetHandle(tabs[0]);
        // Added before Home wakes, so the first entry in `selected` is the default tab and later
        // counts are one higher than the number of accepted clicks.
        listening.Add(UIHomeScreenManager::PageSelected, this,
                      [this](UIPage* page) { selected.push_back(page); });
        bar.SetActive(true);
        home.SetActive(true);
    }
    void TearDown() override {
        // PageSelected is static and outlives the fixture, while the listener captures `this`; it
        // has to go before the fixture does.
        listening.RemoveAll();
        UiSceneTest::TearDown();
        // The animation flag is static too. Left on after a scene ends in mid-switch, it would
        // carry over into the next test.
        EXPECT_FALSE(UIHomeScreenManager::InAnimation());
    }

    // 0 is the resting place on screen; -1080 and 1080 are one interface width off to the left and
    // right.
    float X(std::size_t tab) const { return tabs[tab]->GetRectTransform()->AnchoredPosition().x; }
    bool Drawn(std::size_t tab) const { return tabs[tab]->GetCanvas()->Enabled(); }
    // The look of a tab button: size, icon place and scale, caption scale, background opacity.
    struct Look {
        glm::vec2 size, iconPosition;
        float iconScale, captionScale, backgroundOpacity;
        // Floats are compared exactly, so an animated button equals a Look only once its values
        // have landed on the end values, not merely come near them.
        bool operator==(const Look&) const = default;
    };
    Look LookOf(std::size_t i) const {
        const UIPageSelector& b = *buttons[i];
        return {b.Object().GetComponent<engine::RectTransform>()->SizeOffset(),
                b.iconParent->AnchoredPosition(), b.iconParent->GetTransform().LocalScale().x,
                b.text->GetTransform().LocalScale().x, b.background->Opacity()};
    }
    // At rest the caption is scaled to nothing and the background is fully transparent;
    // highlighting lifts the icon by 30 and enlarges it to 1.25.
    static constexpr Look plain{plainSize, {0.0f, 0.0f}, 1.0f, 0.0f, 0.0f};
    static constexpr Look highlighted{selectedSize, {0.0f, 30.0f}, 1.25f, 1.0f, 1.0f};

    // Must stay above `manager`, whose initialiser adds a component to this object.
    engine::SceneObject& home = Panel("Home");
    UIHomeScreenManager& manager = home.AddComponent<UIHomeScreenManager>();
    std::array<UIPageSlide*, 3> tabs{};
    std::array<UIPageSelector*, 3> buttons{};
    std::vector<UIPage*> selected;
    Subscriptions listening;
};

TEST_F(HomeTabsTest, TabsSlideByTheirOrderAndTheHighlightFollowsTheClicks) {
    // The page order is the order in which the tabs were made; the slide directions below depend
    // on it.
    EXPECT_EQ(manager.Pages(), (std::vector<UIPageSlide*>{tabs[0], tabs[1], tabs[2]}));
    EXPECT_EQ(manager.CurrentPage(), tabs[0]);
    EXPECT_EQ(selected, (std::vector<UIPage*>{tabs[0]}));
    EXPECT_TRUE(Drawn(0)) << "the default tab keeps its look";
    EXPECT_FALSE(Drawn(1));
    EXPECT_FALSE(Drawn(2));
    EXPECT_EQ(LookOf(1), plain);
    // The highlight is animated, so it gets 12 frames to finish before the exact comparison.
    StepSeconds(0.2f);
    EXPECT_EQ(LookOf(0), highlighted) << "its button heard the default tab";

    // Forward: the old tab leaves to the left, the new one comes in from the right.
    Click(buttons[1]->Object());
    EXPECT_EQ(selected, (std::vector<UIPage*>{tabs[0], tabs[1]}));
    EXPECT_TRUE(UIHomeScreenManager::InAnimation());
    // Still a full width away: the switch starts on the click's release and has not moved the tab
    // yet.
    EXPECT_EQ(X(1), 1080.0f);
    EXPECT_EQ(FramesUntil([&] { return !UIHomeScreenManager::InAnimation(); }), 15);
    EXPECT_EQ(X(0), -1080.0f);
    EXPECT_FALSE(Drawn(0));
    EXPECT_EQ(X(1), 0.0f);
    EXPECT_EQ(LookOf(1), highlighted);
    EXPECT_EQ(LookOf(0), plain);
    // The switch is over as soon as the slide ends, but the new tab takes touches only another 15
    // frames later.
    EXPECT_EQ(FramesUntil([&] { return tabs[1]->GetCanvasGroup()->Interactable(); }), 15);

    Click(buttons[2]->Object());
    // 30 frames cover both the slide (15) and the wait before touches (15).
    StepSeconds(0.5f);
    ASSERT_EQ(manager.CurrentPage(), tabs[2]);

    // From the third tab back to the first: the third leaves to the right, the first comes in
    // from the left.
    Click(buttons[0]->Object());
    EXPECT_EQ(X(0), -1080.0f);
    StepSeconds(0.25f);
    EXPECT_EQ(X(2), 1080.0f);
    EXPECT_FALSE(Drawn(2));
    EXPECT_EQ(X(0), 0.0f);
    EXPECT_EQ(LookOf(0), highlighted);
    EXPECT_EQ(LookOf(1), plain);
    EXPECT_EQ(LookOf(2), plain);
    EXPECT_EQ(selected, (std::vector<UIPage*>{tabs[0], tabs[1], tabs[2], tabs[0]}));
}

TEST_F(HomeTabsTest, ClicksDuringASwitchAndOnTheCurrentTabChangeNothing) {
    Click(buttons[1]->Object());
    // Four frames plus the two of the next click make 6 of the 15 frames of the slide.
    Step(4);
    Click(buttons[2]->Object()); // released 0.1 s after the first: the switch still animates
    EXPECT_EQ(manager.CurrentPage(), tabs[1]);
    // The default tab and tab 1; the dropped click raised nothing.
    EXPECT_EQ(selected.size(), 2u);
    // Long enough for the first switch to end and for a click kept for later to show itself.
    StepSeconds(0.5f);
    EXPECT_FALSE(Drawn(2));
    EXPECT_EQ(LookOf(2), plain);
    EXPECT_EQ(LookOf(1), highlighted);

    Click(buttons[1]->Object()); // the current tab
    EXPECT_FALSE(UIHomeScreenManager::InAnimation());
    EXPECT_EQ(selected.size(), 2u);
    EXPECT_EQ(X(1), 0.0f);
    StepSeconds(0.5f);
    EXPECT_EQ(LookOf(1), highlighted);

    // Highlighting a highlighted button starts nothing.
    const std::size_t live = tweens.LiveCount();
    buttons[1]->SetSelected(true);
    EXPECT_EQ(tweens.LiveCount(), live);
    buttons[1]->SetSelected(false);
    EXPECT_GT(tweens.LiveCount(), live);

    // Clicks are accepted again once the switch is over, even though the highlight of button 1 was
    // just taken away by hand.
    Click(buttons[2]->Object());
    EXPECT_EQ(manager.CurrentPage(), tabs[2]);
}

class InformationMenuTest : public UiSceneTest {
protected:
    // An overlay with `count` pages, each with its own "Next" button.
    void Build(int count) {
        // A count of 0 skips the loop and leaves a menu with no pages and no button.
        for (int i = 0; i < count; ++i) {
            auto& page = MakePage<UIMultiPageInformationMenuPage>("Info" + std::to_string(i), &menu.Object());
            auto& next = MakeButton("Next", page.Object(), {0.0f, -600.0f});
            page.button = next.Object().GetHandle(&next);
            page.Object().SetActive(true);
            pages.push_back(&page);
        }
        // Woken last, so that its pages and their buttons are complete by then.
        menu.Object().SetActive(true);
    }
    static bool Drawn(const UIPage& page) { return page.GetCanvas()->Enabled(); }
    std::vector<bool> PagesDrawn() const {
        std::vector<bool> drawn;
        for (const auto* page : pages) {
            drawn.push_back(Drawn(*page));
        }
        return drawn;
    }
    void ClickNext(std::size_t page) { Click(pages[page]->button->Object()); }

    UIMultiPageInformationMenu& menu = MakePage<UIMultiPageInformationMenu>("Information");
    std::vector<UIMultiPageInformationMenuPage*> pages;
};

TEST_F(InformationMenuTest, TheOKeyOpensThePagesOneByOneAndTheLastButtonClosesAll) {
    Build(3);
    EXPECT_FALSE(Drawn(menu)) << "hidden at creation";
    EXPECT_EQ(PagesDrawn(), (std::vector{false, false, false}));
    StepSeconds(1.0f);
    EXPECT_FALSE(Drawn(menu)) << "nothing else opens it";

    // The first round leaves the index at 3, so the second proves that opening resets it to 0.
    for (int round = 0; round < 2; ++round) { // opening it again starts over
        PressKey(engine::Key::O);
        EXPECT_TRUE(Drawn(menu));
        EXPECT_EQ(menu.PageIndex(), 0);
        EXPECT_EQ(PagesDrawn(), (std::vector{true, false, false}));
        for (std::size_t page = 0; page < 3; ++page) {
            ClickNext(page); // not yet taking touches
            EXPECT_EQ(menu.PageIndex(), static_cast<int>(page));
            // 45 frames, after which the page's button reacts to the same click that was ignored
            // above.
            StepSeconds(0.75f);
            ClickNext(page);
            // The index moves on with the click itself, without waiting for the old page to
            // vanish. After the last page it is 3, one past the end.
            EXPECT_EQ(menu.PageIndex(), static_cast<int>(page) + 1);
            StepSeconds(0.25f);
            // After page 0 the expected row is {false, true, false}; after page 2 there is no next
            // page and it stays all false.
            std::vector<bool> expected(3, false);
            if (page + 1 < 3) {
                expected[page + 1] = true;
            }
            EXPECT_EQ(PagesDrawn(), expected) << "after the button of page " << page;
        }
        EXPECT_FALSE(Drawn(menu)) << "closed after the last page";
    }
}

TEST_F(InformationMenuTest, AMenuWithoutPagesStaysOpen) {
    Build(0);
    PressKey(engine::Key::O);
    // Time enough to finish opening and for any closing of its own accord to show.
    StepSeconds(2.0f);
    EXPECT_TRUE(Drawn(menu));
    EXPECT_TRUE(menu.GetCanvasGroup()->Interactable());
}

} // namespace
