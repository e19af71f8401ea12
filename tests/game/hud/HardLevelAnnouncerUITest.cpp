// The hard-level notice: its text, and the popup states hidden, opening, visible, closing, with
// the close button reacting only while the notice is fully open.
#include "game/hud/HardLevelAnnouncerUI.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/levels/LevelData.h"
#include "tests/support/GameSceneTest.h"

#include <cstdio>
#include <string>

namespace {

// Builds a real canvas with input, so that clicks travel from the pointer queue through the UI
// system to the close button. The notice drives three things together: its own scale, the opacity
// and touch blocking of the background, and whether the button reacts.
class HardLevelAnnouncerUITest : public GameSceneTest {
protected:
    HardLevelAnnouncerUITest() {
        // Has to come first, since the UI system is given a reference to it.
        input = &Scene().AddSystem<engine::InputSystem>();
        Scene().AddSystem<engine::UiSystem>(Scene(), *input);
        Scene().AddSystem<engine::TweenSystem>(Scene());

        engine::SceneObject& canvas = Scene().CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();

        // A sibling of the notice and not its child, so scaling the notice to zero does not hide
        // it. It is shown and hidden through its own canvas group.
        engine::SceneObject& dim = Scene().CreateObject("Background", &canvas.GetTransform());
        auto& dimRect = dim.AddComponent<engine::RectTransform>();
        // Anchors in opposite corners with no size offset stretch it over the whole canvas.
        dimRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        dimRect.SetSizeOffset({0.0f, 0.0f});
        dim.AddComponent<engine::Image>();
        background = &dim.AddComponent<engine::CanvasGroup>();

        // Stays inactive until the button, text and background handles are set.
        engine::SceneObject& object = Scene().CreateObject("HardLevelNotice", &canvas.GetTransform(), false);
        object.AddComponent<engine::RectTransform>().SetSizeOffset({800.0f, 500.0f});
        object.AddComponent<engine::Image>();
        auto& text = object.AddComponent<engine::Text>();
        engine::SceneObject& close = Scene().CreateObject("Close", &object.GetTransform());
        close.AddComponent<engine::RectTransform>().SetSizeOffset({160.0f, 160.0f});
        close.AddComponent<engine::Image>();
        button = &close.AddComponent<engine::Button>();

        notice = &object.AddComponent<HardLevelAnnouncerUI>();
        notice->closeButton = close.GetHandle(button);
        notice->noticeText = object.GetHandle(&text);
        notice->background = dim.GetHandle(background);
        object.SetActive(true);
        Step(); // before its first frame it hides itself
    }

    // Press and release are queued in separate frames at the same point, so the UI sees a whole
    // click. A call therefore advances the notice by two frames.
    void ClickClose() {
        const glm::vec2 at = button->Object().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        input->QueuePointerDown(0, at);
        Step();
        input->QueuePointerUp(0, at);
        Step();
    }
    float Scale() const { return notice->GetTransform().LocalScale().x; }
    // Hidden means scaled to zero, not deactivated. The background must stop blocking touches as
    // well, or an invisible layer would swallow taps meant for what lies under it.
    void ExpectHidden() {
        EXPECT_FALSE(notice->Visible());
        EXPECT_FLOAT_EQ(Scale(), 0.0f);
        EXPECT_FLOAT_EQ(background->Opacity(), 0.0f);
        EXPECT_FALSE(background->Interactable());
        EXPECT_FALSE(background->BlocksTouches());
        EXPECT_FALSE(button->Interactable());
    }
    void ExpectVisible() {
        EXPECT_TRUE(notice->Visible());
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        EXPECT_FLOAT_EQ(background->Opacity(), 1.0f);
        EXPECT_TRUE(background->Interactable());
        EXPECT_TRUE(background->BlocksTouches());
        EXPECT_TRUE(button->Interactable());
    }

    engine::InputSystem* input = nullptr;
    engine::CanvasGroup* background = nullptr;
    engine::Button* button = nullptr;
    HardLevelAnnouncerUI* notice = nullptr;
};

TEST_F(HardLevelAnnouncerUITest, TheNoticeNamesAShareToOneDecimalPlace) {
    struct Case {
        float share;
        const char* text;
    };
    for (const Case& c : {Case{0.5f, "Only 50.0% of players can solve this level!"},
                          Case{0.1234f, "Only 12.3% of players can solve this level!"},
                          Case{0.86f, "Only 86.0% of players can solve this level!"}}) {
        // Equal bounds leave nothing to chance, so the exact text can be compared: 0.1234 becomes
        // 12.34 and is shown as 12.3.
        notice->randomPercentTextMin = c.share;
        notice->randomPercentTextMax = c.share;
        // A null level is accepted, since the text depends only on the two bounds.
        notice->OnLevelSpawned(nullptr);
        EXPECT_EQ(notice->noticeText->GetText(), c.text);
    }

    // The authored bounds: 30.0 to 86.0.
    notice->randomPercentTextMin = 0.3f;
    notice->randomPercentTextMax = 0.86f;
    engine::Random::Seed(11);
    for (int draw = 0; draw < 200; ++draw) {
        notice->OnLevelSpawned(nullptr);
        float percent = 0.0f;
        // The width of 63 in the format leaves room for the terminating zero.
        char tail[64] = {};
        const std::string& text = notice->noticeText->GetText();
        // A result of 2 means that both the number and the closing "!" were read. A change in the
        // wording between them would end the match early and give 1.
        ASSERT_EQ(std::sscanf(text.c_str(), "Only %f%% of players can solve this level%63s", &percent, tail),
                  2)
            << text;
        // The shown value is what gets compared, after rounding, and both bounds are exact as
        // floats, so no tolerance is needed.
        EXPECT_GE(percent, 30.0f);
        EXPECT_LE(percent, 86.0f);
        // The search starts after "Only ", which is five characters long. In "Only 50.0%" the
        // point is at 7 and the percent sign at 9, so exactly one digit lies between them.
        EXPECT_EQ(text.find('.', 5) + 2, text.find('%')) << "one decimal: " << text;
    }
}

TEST_F(HardLevelAnnouncerUITest, ItOpensClosesOnlyWhenFullyOpenAndOpensAgain) {
    ExpectHidden();
    ClickClose(); // hidden: nothing there to click
    ExpectHidden();

    // The second round proves that closing leaves the notice ready to open again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const LevelData level("Level_01");
        notice->OnLevelSpawned(&level);
        Step(15);
        EXPECT_FALSE(notice->Visible()) << "still opening";
        EXPECT_GT(Scale(), 0.0f);
        EXPECT_LT(Scale(), 1.0f);
        // Called directly and not through a click, so it is the notice's own state that must
        // refuse it, not just the disabled button.
        notice->OnClickedCloseButton(); // ignored while opening
        // Brings the opening to 31 frames, enough to finish it. Had the early close been accepted,
        // the notice would not be fully open here.
        Step(16);
        ExpectVisible();

        ClickClose();
        // The click itself has already used two frames, so the closing is under way and Visible
        // still has to be true.
        EXPECT_TRUE(notice->Visible()) << "visible until the closing ends";
        Step(30);
        ExpectHidden();
    }
}

} // namespace
