// The win celebration in the assembled game: a level won by matches with one life lost counts
// up to 66 and lights two of the three stars.
#include "app/WinCelebration.h"

#include "app/GamePages.h"
#include "engine/media/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Bar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/home/UIStar.h"
#include "game/rules/LifeManager.h"
#include "tests/support/PlaySceneTest.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Two rows of three Aces at rest: two matches win.
constexpr const char* twoMatches = R"({"seed": 5, "scrollGrid": false, "width": 3, "height": 2,
    "spawnQuantityLimit": 6, "minValue": "Ace", "maxValue": "Ace", "inventoryVerticalOffset": -6,
    "lifeCount": 3, "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

// Deals a fixed six-card board, costs the player a life, taps the cards away and then samples the
// celebration at its start, after the count and after the stars. The fixture takes its celebration
// from the pages of the game its base class has already built.
class WinCelebrationTest : public PlaySceneTest {
protected:
    WinCelebrationTest() : win(Game().Pages().celebration) {}

    std::vector<bool> Lit() const {
        // A star enabled but still scaled to nothing reads as dark.
        std::vector<bool> lit;
        for (const engine::Handle<UIStar>& star : win.stars) {
            lit.push_back(star->onImage->Enabled() && star->Object().GetTransform().LocalScale().x > 0.0f);
        }
        return lit;
    }

    WinCelebration win;
};

TEST_F(WinCelebrationTest, AWinWithTwoLivesKeptCountsToSixtySixAndLightsTwoStars) {
    LoadRecord(twoMatches);
    WaitForFlights();
    Game().Lives().OnRemoveLife();
    WaitForFlights();
    // Six taps clear the 3 x 2 board; waiting out each flight lets the next lookup see a settled
    // board.
    for (int card = 0; card < 6; ++card) {
        Tap(*BoardCards(EntityValue::Ace).front());
        WaitForFlights();
    }
    // Stops on the very step the win arrives, within 120, so the checks below catch the score
    // still at 0.
    for (int i = 0; i < 120 && GameManager::CurrentState() != GameState::EndWin; ++i) {
        Step();
    }
    ASSERT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_TRUE(win.confetti->IsPlaying());
    EXPECT_EQ(win.scoreText->GetText(), "0");
    EXPECT_THAT(Lit(), ElementsAre(false, false, false));

    StepSeconds(2.3f);
    EXPECT_EQ(win.scoreText->GetText(), "66");
    // The bar matches the whole-number score, 66 of 100, not an exact two thirds.
    EXPECT_FLOAT_EQ(win.scoreBar->Value(), 0.66f);
    StepSeconds(1.7f);
    EXPECT_THAT(Lit(), ElementsAre(true, true, false));
    // Even the unlit third star stands at full size, so only its disabled on image makes it dark.
    for (const engine::Handle<UIStar>& star : win.stars) {
        EXPECT_EQ(star->Object().GetTransform().LocalScale(), glm::vec3(1.0f));
        EXPECT_TRUE(star->offImage->Enabled());
    }
}

} // namespace
