// The money counter in the assembled game: what it shows at start, spending below zero, and
// that it stops counting the spawner's coins once switched off.
#include "game/hud/UIFlyingObjController.h"

#include "app/AssetNames.h"
#include "app/GamePages.h"
#include "app/HomeExtras.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/hud/FlyingObjSpawnTweenSettings.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/ui/UIGameStatePage.h"
#include "tests/support/PlaySceneTest.h"

namespace {

// Attaches a coin counter to the home page of the assembled game and compares its text with the
// stored money. Build creates it from the loaded burst settings and runs a frame, so money put in
// storage beforehand is what the counter shows. The tests then spend through the controller, or
// let the spawner's coins arrive and see whether they are paid.
class UIFlyingObjControllerTest : public PlaySceneTest {
protected:
    HomeExtras::CoinCounter Build() {
        HomeExtras::CoinCounter built = HomeExtras::BuildCoinCounter(Game().Pages().home->Object(), bursts);
        Step();
        return built;
    }

    // The counter's controller points at the settings objects owned here, so they must stay alive
    // while it is in use.
    HomeExtras::CoinBursts bursts = HomeExtras::CoinBursts::Load(DECKLINE_DATA_DIR);
};

TEST_F(UIFlyingObjControllerTest, TheCounterShowsTheStoredMoneyAndCarriesTheThreeBursts) {
    engine::Storage::SetInt("PlayerMoneyAmount", 70);
    const HomeExtras::CoinCounter counter = Build();
    EXPECT_EQ(counter.amount->GetText(), "70");
    EXPECT_EQ(counter.controller->objectValue, 10);
    EXPECT_EQ(counter.controller->regularMatchSettings, bursts.regularMatch.get());
    EXPECT_EQ(counter.controller->sameColorMatchSettings, bursts.sameColorMatch.get());
    EXPECT_EQ(counter.controller->endWinMatchSettings, bursts.endWin.get());
    EXPECT_TRUE(Game().Pool().HasTemplate(Assets::Templates::coin));
}

TEST_F(UIFlyingObjControllerTest, SpendingMoreThanThereIsLeavesANegativeAmount) {
    engine::Storage::SetInt("PlayerMoneyAmount", 20);
    const HomeExtras::CoinCounter counter = Build();
    // 20 less 30 is stored as -10 with no floor at zero, and the undo below charges 5 more, giving
    // -15.
    counter.controller->ClickedGetMoreDrawCardsButton(30);
    EXPECT_EQ(engine::Storage::GetInt("PlayerMoneyAmount"), -10);
    EXPECT_EQ(counter.amount->GetText(), "-10");
    counter.controller->OnUndoButtonClicked(5);
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), -15);
    EXPECT_EQ(counter.amount->GetText(), "-15");
}

TEST_F(UIFlyingObjControllerTest, ASwitchedOffCounterNoLongerCountsArrivals) {
    const HomeExtras::CoinCounter counter = Build();
    ASSERT_NE(bursts.regularMatch, nullptr);
    counter.spawner->SpawnFlyingObjects({0.0f, 1.0f, 8.0f}, *bursts.regularMatch);
    StepSeconds(3.0f);
    const int paid = UIFlyingObjController::MoneyAmount();
    // The number of coins varies between the two bounds and each pays objectValue, 10, so a burst
    // of 5 adds 50 and only a range can be checked.
    EXPECT_GE(paid, 10 * bursts.regularMatch->MinFlyingObjAmount());
    EXPECT_LE(paid, 10 * bursts.regularMatch->MaxFlyingObjAmount());

    counter.controller->SetEnabled(false);
    // Switching off must remove the listener from the spawner, which itself keeps working: the
    // second burst still flies but pays nothing.
    EXPECT_FALSE(counter.spawner->FlyingObjArrivedToUI.HasListeners());
    counter.spawner->SpawnFlyingObjects({0.0f, 1.0f, 8.0f}, *bursts.regularMatch);
    StepSeconds(3.0f);
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), paid);
    EXPECT_EQ(Game().Pool().CountInUse(Assets::Templates::coin), 0u); // the coins still went back
}

} // namespace
