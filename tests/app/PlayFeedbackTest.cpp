// What play shows where the player looks, in the assembled game: a card lost at the line lights
// its own lane there and shakes the view; the countdown turns the warning colour and punches in
// its last ten seconds only; a mismatch turns the bar red, a bar of one value does not; the lose
// page says why; the win page names the level as the display over play does; both result pages
// cover the screen.
#include "app/PlayFeedback.h"

#include "app/GamePages.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/media/CameraRig.h"
#include "engine/media/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridCell.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/hud/LevelName.h"
#include "game/levels/LevelData.h"
#include "game/rules/GameTimer.h"
#include "game/rules/LifeManager.h"
#include "game/ui/UIGameStatePage.h"
#include "tests/support/PlaySceneTest.h"

#include <cmath>
#include <fmt/core.h>
#include <optional>
#include <string>

namespace {

class PlayFeedbackTest : public PlaySceneTest {
protected:
    // A belt that brings its front row to the line in a few seconds: four lanes of Aces and
    // Twos, no specials.
    const LevelData& Belt() {
        return LoadRecord(R"({"seed": 9, "scrollGrid": true, "scrollSpeed": 3, "spawnOffset": 1, "width": 4,
            "height": 3, "spawnQuantityLimit": 12, "minValue": "Ace", "maxValue": "Two", "lifeCount": 3,
            "freezeRate": 0, "rewindRate": 0, "bombRate": 0, "uiftue": ""})");
    }

    static bool Near(glm::vec4 a, glm::vec4 b) { return glm::length(a - b) < 1e-3f; }

    engine::Renderer& BarBase() {
        return *Game().Inventory().pontonObject.Get()->GetComponent<engine::Renderer>();
    }
};

TEST_F(PlayFeedbackTest, ACardLostAtTheLineLightsItsLaneThereAndShakesTheView) {
    const LevelData& level = Belt();
    // Only lane 2's front card is left to reach the line first; the rows behind are empty.
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 3; ++y) {
            PutCard(x, y, x == 2 && y == 0 ? std::optional<EntityValue>(EntityValue::Ace) : std::nullopt);
        }
    }
    const LineFlash& line = *Game().Feedback().line;
    const engine::Renderer& flash = *line.flash.Get();
    EXPECT_FALSE(flash.Object().ActiveSelf())
        << "no flash before a card is lost " << line.FlashedLane() << " " << Game().Lives().ActiveLifeCount();
    const int lives = Game().Lives().ActiveLifeCount();
    int frames = 0;
    while (Game().Lives().ActiveLifeCount() == lives && frames++ < 1800) {
        Step();
    }
    ASSERT_LT(Game().Lives().ActiveLifeCount(), lives) << "the card never reached the line";

    EXPECT_EQ(line.FlashedLane(), 2);
    ASSERT_TRUE(flash.Object().ActiveInHierarchy());
    EXPECT_GT(flash.Color().a, 0.8f);
    // On the screen, the flash's edge on the line lies on lane 2, not on its neighbours.
    const engine::Camera& camera = Game().GameCamera();
    const glm::vec3 flashAt = flash.GetTransform().Position();
    const float flashX = camera.WorldToScreenPoint({flashAt.x, 0.0f, 0.0f}).x;
    const auto laneX = [&](int lane) {
        return camera.WorldToScreenPoint({level.WidthSpacing() * static_cast<float>(lane), 0.0f, 0.0f}).x;
    };
    const float laneGap = laneX(3) - laneX(2);
    ASSERT_GT(laneGap, 10.0f);
    EXPECT_NEAR(flashX, laneX(2), laneGap * 0.1f);
    EXPECT_NEAR(flash.GetTransform().LossyScale().x, level.WidthSpacing() * LineFlash::flashWidth, 1e-3f);
    EXPECT_GT(Game().Rig().AmplitudeGain(), 0.0f) << "the view shakes";

    StepSeconds(LineFlash::flashTime + LineFlash::shakeTime);
    EXPECT_FALSE(flash.Object().ActiveSelf()) << "the flash is over";
    EXPECT_EQ(Game().Rig().AmplitudeGain(), 0.0f) << "and so is the shake";
}

TEST_F(PlayFeedbackTest, TheCountdownWarnsInItsLastTenSecondsOnly) {
    LoadLevel("Level_07");
    Step();
    GameTimer& countdown = Game().Countdown();
    engine::Text& text = *countdown.countdownText.Get();
    const glm::vec4 calm = text.Color();
    const glm::vec3 size = text.GetTransform().LocalScale();
    const auto setLeft = [&](float seconds) {
        GameTimerEvents::AddTimer.Raise(seconds - countdown.CurrentTime());
        Step();
    };
    const struct {
        float left;
        bool warns;
    } cases[] = {{30.0f, false}, {11.0f, false}, {10.5f, false}, {9.5f, true}, {3.5f, true}, {12.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        setLeft(c.left);
        EXPECT_TRUE(Near(text.Color(), c.warns ? CountdownWarning::warningColour : calm));
        Step(3); // a punch under way at a new second
        EXPECT_EQ(text.GetTransform().LocalScale() != size, c.warns);
        StepSeconds(CountdownWarning::punchTime);
        EXPECT_EQ(text.GetTransform().LocalScale(), size);
    }

    // One punch as each second begins: 9.5 s left punches at 9 s, once.
    setLeft(9.5f);
    StepSeconds(CountdownWarning::punchTime);
    EXPECT_EQ(text.GetTransform().LocalScale(), size) << "no punch within the second";
    StepSeconds(0.5f - CountdownWarning::punchTime + 0.05f);
    EXPECT_NE(text.GetTransform().LocalScale(), size) << "a punch as the display reaches 8s";

    // A new level starts calm.
    LoadLevel("Level_07");
    Step();
    EXPECT_TRUE(Near(text.Color(), calm));
}

TEST_F(PlayFeedbackTest, AMismatchFlashesTheBarRedAndABarOfOneValueDoesNot) {
    LoadRecord(R"({"seed": 4, "scrollGrid": false, "spawnOffset": 0, "width": 3, "height": 2,
        "spawnQuantityLimit": 6, "minValue": "Ace", "maxValue": "Ace", "inventorySize": 3,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0, "uiftue": ""})");
    WaitForFlights();
    PutCard(0, 0, EntityValue::Ace);
    PutCard(1, 0, EntityValue::Ace);
    PutCard(2, 0, EntityValue::Two);
    WaitForFlights();
    engine::Renderer& base = BarBase();
    const glm::vec4 own = base.Color();

    // Two Aces side by side: no flash.
    Tap(*CardAt(0, 0));
    WaitForFlights();
    Tap(*CardAt(1, 0));
    WaitForFlights();
    ASSERT_EQ(BarCards().size(), 2u);
    EXPECT_TRUE(Near(base.Color(), own));
    // The view shakes for a lost life over a bar of one value: still no flash.
    CameraControllerEvents::CameraShake.Raise(LineFlash::shakeAmplitude, LineFlash::shakeFrequency,
                                              LineFlash::shakeTime);
    Step();
    EXPECT_TRUE(Near(base.Color(), own));

    // A Two lands among them: the bar empties and turns red, then fades back.
    Tap(*CardAt(2, 0));
    bool red = false;
    for (int i = 0; i < 120 && !red; ++i) {
        Step();
        red = Near(base.Color(), BarFlash::colour);
    }
    ASSERT_TRUE(red) << "the bar did not flash";
    WaitForFlights();
    EXPECT_TRUE(BarCards().empty());
    StepSeconds(BarFlash::fadeTime);
    EXPECT_TRUE(Near(base.Color(), own));
}

TEST_F(PlayFeedbackTest, TheLosePageSaysWhyTheLevelWasLost) {
    const engine::Text& reason = *Game().Pages().loseReason->text.Get();
    // Out of time: the countdown runs out with every life left.
    LoadLevel("Level_07");
    Step();
    GameTimerEvents::AddTimer.Raise(-Game().Countdown().CurrentTime() + 0.05f);
    Step(10);
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndLose);
    EXPECT_EQ(reason.GetText(), LoseReason::timeUp);

    // Out of lives: three cards lost at the line, with time to spare.
    LoadLevel("Level_07");
    Step();
    for (int i = 0; i < 3; ++i) {
        LimitWallEvents::CardOutOfBound.Raise();
    }
    Step();
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndLose);
    EXPECT_GT(Game().Countdown().CurrentTime(), 0.0f);
    EXPECT_EQ(reason.GetText(), LoseReason::outOfLives);
}

TEST_F(PlayFeedbackTest, TheWinPageNamesTheLevelAsTheDisplayOverPlayDoes) {
    LoadLevel("Level_07");
    Step();
    const std::string shown = Game().Pages().hud.levelName->textLevel.Get()->GetText();
    EXPECT_EQ(shown, LevelName::Caption(6));
    Game().Input().QueueKeyDown(engine::Key::Return);
    Step(3);
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_EQ(Game().Pages().winLevelCaption->GetText(), shown);
}

// Each result page's first drawing is an opaque sheet over the whole window, so nothing of the
// board, the line or the bar shows behind its buttons.
TEST_F(PlayFeedbackTest, TheResultPagesCoverTheScreen) {
    for (GameState state : {GameState::EndWin, GameState::EndLose}) {
        SCOPED_TRACE(static_cast<int>(state));
        LoadLevel("Level_07");
        Step();
        if (state == GameState::EndWin) {
            Game().Input().QueueKeyDown(engine::Key::Return);
        } else {
            GameTimerEvents::AddTimer.Raise(-Game().Countdown().CurrentTime() + 0.05f);
        }
        StepSeconds(1.5f); // the page has faded in
        ASSERT_EQ(GameManager::CurrentState(), state);
        const engine::SceneObject& page =
            (state == GameState::EndWin ? Game().Pages().won : Game().Pages().lost)->Object();
        std::vector<engine::UiSystem::DrawItem> items;
        Game().Ui().CollectDrawList(items);
        const engine::UiSystem::DrawItem* first = nullptr;
        for (const auto& item : items) {
            if (item.graphic != nullptr &&
                item.graphic->Object().GetTransform().Parent() == &page.GetTransform()) {
                first = &item;
                break;
            }
        }
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->graphic->Color().a * first->opacity, 1.0f);
        const glm::vec2 screen(Game().Input().ScreenSize());
        EXPECT_LE(first->screenRect.min.x, 0.0f);
        EXPECT_LE(first->screenRect.min.y, 0.0f);
        EXPECT_GE(first->screenRect.max.x, screen.x);
        EXPECT_GE(first->screenRect.max.y, screen.y);
        GoHomeButtonEvents::Clicked.Raise();
        Step();
    }
}

} // namespace
