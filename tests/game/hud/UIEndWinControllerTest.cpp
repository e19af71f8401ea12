// The win celebration: confetti at once, the score counting up to the percentage after a
// quarter of a second, then the stars popping one after the other, lit for the lives kept; a new
// win starts it over and other states leave it alone.
#include "game/hud/UIEndWinController.h"

#include "engine/media/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Channels.h"
#include "game/home/UIStar.h"
#include "game/hud/EndGameScoreController.h"
#include "game/levels/LevelData.h"
#include "game/rules/ScoreManager.h"
#include "tests/support/GameSceneTest.h"

#include <cmath>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAreArray;

// Plays the win celebration on a small page of score, stars and confetti, and reads its progress
// at chosen moments. Win stores the final score and then raises the state change that the
// controller answers; StepSeconds moves the tweens on, and Lit and Scales take a snapshot of the
// stars. The tests follow one celebration along its timeline, compare the end result for several
// numbers of lives, and interrupt one celebration with another.
class UIEndWinControllerTest : public GameSceneTest {
protected:
    UIEndWinControllerTest() {
        engine::SceneObject& page = Scene().CreateObject("WinPage", nullptr, false);
        engine::SceneObject& number = Scene().CreateObject("Score", &page.GetTransform());
        bar = &number.AddComponent<engine::Bar>();
        text = &number.AddComponent<engine::Text>();
        auto& counter = number.AddComponent<EndGameScoreController>();
        counter.scoreSlider = number.GetHandle(bar);
        counter.scoreText = number.GetHandle(text);
        // Each star carries its off image itself and its on image on a child; Lit reads whether
        // the on image is enabled.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& object = Scene().CreateObject("Star", &page.GetTransform());
            auto& star = object.AddComponent<UIStar>();
            star.offImage = object.GetHandle(&object.AddComponent<engine::Image>());
            engine::SceneObject& on = Scene().CreateObject("On", &object.GetTransform());
            star.onImage = on.GetHandle(&on.AddComponent<engine::Image>());
            stars.push_back(&star);
            // The order of this list is the order in which the stars are expected to pop, and
            // stars keeps the same order for the checks.
            controller.stars.push_back(object.GetHandle(&star));
        }
        engine::SceneObject& confetti = Scene().CreateObject("Confetti", &page.GetTransform());
        effect = &confetti.AddComponent<engine::ParticleEffect>();
        effect->SetDuration(3.0f);
        controller.endGameScoreController = number.GetHandle(&counter);
        controller.confetti = confetti.GetHandle(effect);
        controller.scoreManager = scoreManager.Object().GetHandle<const ScoreManager>(&scoreManager);
        page.SetActive(true);
        // The controller wakes last, when all its handles are set.
        controller.Object().SetActive(true);
    }

    void Win(int livesKept) {
        // The score comes before the state change, because listeners run during the raise and must
        // find the number of this win.
        scoreManager.OnSetFinalScore(livesKept, &level);
        GameManagerEvents::GameStateChanged.Raise(GameState::EndWin);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / frame))); }

    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const UIStar* star : stars) {
            lit.push_back(star->onImage->Enabled());
        }
        return lit;
    }
    std::vector<float> Scales() const {
        std::vector<float> scales;
        for (const UIStar* star : stars) {
            scales.push_back(star->Object().GetTransform().LocalScale().x);
        }
        return scales;
    }

    // Members are initialised in the order they are declared and before the constructor body, so
    // the tween system, the score manager and the controller exist by the time the body wires
    // them.
    engine::TweenSystem& tweens = Scene().AddSystem<engine::TweenSystem>(Scene());
    LevelData level{"Won"};
    ScoreManager& scoreManager = Scene().CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // Woken once it is wired, as the scene does.
    UIEndWinController& controller =
        Scene().CreateObject("Celebration", nullptr, false).AddComponent<UIEndWinController>();
    engine::Bar* bar = nullptr;
    engine::Text* text = nullptr;
    engine::ParticleEffect* effect = nullptr;
    std::vector<UIStar*> stars;
};

TEST_F(UIEndWinControllerTest, TwoLivesKeptCountToSixtySixAndLightTwoStarsOneAfterTheOther) {
    // Leftovers that differ from the start values, so the checks for 0 show a real reset.
    text->SetText("12");
    bar->SetValue(0.5f);
    Win(2);
    EXPECT_TRUE(effect->IsPlaying()) << "confetti at the state change";
    // No frame has run since the raise, so the reset belongs to the state change itself and not to
    // the first step of the count-up.
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_FLOAT_EQ(bar->Value(), 0.0f);
    EXPECT_THAT(Scales(), ElementsAreArray({0.0f, 0.0f, 0.0f})) << "no star shows before its turn";

    StepSeconds(0.25f);
    EXPECT_EQ(text->GetText(), "0") << "a quarter of a second before the count-up";
    // The count-up takes 2 s after its 0.25 s wait. Two lives of three give 66, with the fraction
    // dropped.
    StepSeconds(2.0f); // 2.25 s
    EXPECT_EQ(text->GetText(), "66");
    EXPECT_FLOAT_EQ(bar->Value(), 0.66f);
    EXPECT_THAT(Scales(), ElementsAreArray({0.0f, 0.0f, 0.0f})) << "the stars wait 0.2 s more";

    // Each star pops over half a second: 2.45 to 2.95, 2.95 to 3.45, 3.45 to 3.95.
    StepSeconds(0.45f); // 2.7 s
    EXPECT_GT(Scales()[0], 0.5f);
    EXPECT_EQ(Scales()[1], 0.0f);
    StepSeconds(0.5f); // 3.2 s
    EXPECT_FLOAT_EQ(Scales()[0], 1.0f);
    EXPECT_GT(Scales()[1], 0.5f);
    EXPECT_EQ(Scales()[2], 0.0f);
    StepSeconds(0.75f); // 3.95 s
    EXPECT_THAT(Scales(), ElementsAreArray({1.0f, 1.0f, 1.0f}));
    EXPECT_THAT(Lit(), ElementsAreArray({true, true, false}));
    // 2.25 s, 0.2 s of waiting and three pops of 0.5 s make 3.95 s, and by then no tween may be
    // left behind.
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(UIEndWinControllerTest, TheStarsAndTheBarFollowTheLivesKept) {
    // The numbers follow lives * 100 / 3 in whole numbers. Four lives give 133, while the bar
    // stops at 1 and there are only three stars to light. Two lives come last, so the third star
    // has to go dark again after a full win.
    const struct {
        int lives;
        std::string number;
        float bar;
        std::vector<bool> lit;
    } cases[] = {
        {0, "0", 0.0f, {false, false, false}}, {1, "33", 0.33f, {true, false, false}},
        {3, "100", 1.0f, {true, true, true}},  {4, "133", 1.0f, {true, true, true}},
        {2, "66", 0.66f, {true, true, false}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.lives);
        Win(each.lives);
        // Just past the 3.95 s a whole celebration lasts, so every case starts from a finished
        // one.
        StepSeconds(4.0f);
        EXPECT_EQ(text->GetText(), each.number);
        EXPECT_FLOAT_EQ(bar->Value(), each.bar);
        EXPECT_THAT(Lit(), ElementsAreArray(each.lit));
    }
}

TEST_F(UIEndWinControllerTest, ANewWinStartsTheCelebrationOverAndOtherStatesLeaveItAlone) {
    Win(3);
    // The first star ended its pop at 2.95 s and the second is in the middle of its own, so the
    // next win has running tweens to replace.
    StepSeconds(3.0f); // the first star lit, the count done
    Win(1);
    EXPECT_EQ(text->GetText(), "0");
    EXPECT_THAT(Scales(), ElementsAreArray({0.0f, 0.0f, 0.0f}));
    StepSeconds(4.0f);
    EXPECT_EQ(text->GetText(), "33");
    EXPECT_THAT(Lit(), ElementsAreArray({true, false, false}));
    EXPECT_EQ(tweens.LiveCount(), 0u) << "the first celebration is gone";

    // Stopped by hand, so that confetti started by one of the other states would show.
    effect->Stop();
    for (const GameState state : {GameState::Home, GameState::InGame, GameState::EndLose}) {
        GameManagerEvents::GameStateChanged.Raise(state);
    }
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(text->GetText(), "33");
    EXPECT_THAT(Lit(), ElementsAreArray({true, false, false}));
}

} // namespace
