// Coins earned in the assembled game: a match bursts coins into the counter over play (the
// richer burst when the matched cards came from lanes of one colour), a win pours the win's
// coins into the win page's counter, and every coin that arrives adds exactly its value to the
// stored money.
#include "app/CoinRewards.h"

#include "app/GamePages.h"
#include "app/GameScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/hud/FlyingObjSpawnTweenSettings.h"
#include "game/hud/FlyingObjSpawner.h"
#include "game/hud/UIFlyingObjController.h"
#include "tests/support/PlaySceneTest.h"

#include <gtest/gtest.h>

namespace {

// Three lanes of one row: one card of each lane, all Aces, resting in reach.
constexpr std::string_view oneRow =
    R"({"seed": 5, "scrollGrid": false, "width": 3, "height": 1, "spawnQuantityLimit": 3,
        "minValue": "Ace", "maxValue": "Ace", "inventoryVerticalOffset": -6,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

class CoinRewardsTest : public PlaySceneTest {
protected:
    CoinRewards& Rewards() { return *Game().Pages().coinRewards.rewards; }
    FlyingObjSpawner& MatchSpawner() { return *Rewards().matchSpawner.Get(); }
    int Money() { return UIFlyingObjController::MoneyAmount(); }
};

TEST_F(CoinRewardsTest, AMatchOfOneLaneColourEarnsTheRicherBurst) {
    const CoinRewards& rewards = Rewards();
    const int colours = rewards.laneColourCount;
    ASSERT_GE(colours, 2);
    EXPECT_EQ(rewards.MatchBurst({1, 1, 1}), rewards.sameColorMatch);
    EXPECT_EQ(rewards.MatchBurst({0, colours, 2 * colours}), rewards.sameColorMatch) << "the colours repeat";
    EXPECT_EQ(rewards.MatchBurst({0, 1, 2}), rewards.regularMatch);
    EXPECT_EQ(rewards.MatchBurst({0, 0, 1}), rewards.regularMatch);
    EXPECT_NE(rewards.regularMatch, rewards.sameColorMatch);
}

TEST_F(CoinRewardsTest, EveryCoinOfAMatchAndOfAWinAddsItsValueToTheStoredMoney) {
    LoadRecord(oneRow);
    WaitForFlights();
    ASSERT_EQ(Money(), 0);
    int arrived = 0;
    Subscriptions listening;
    listening.Add(MatchSpawner().FlyingObjArrivedToUI, &arrived, [&arrived](FlyingObj*) { ++arrived; });

    // Three Aces from three lanes of three colours: a regular match.
    for (int i = 0; i < 3; ++i) {
        Tap(*BoardCards(EntityValue::Ace).front());
        WaitForFlights();
    }
    StepSeconds(0.5f);
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin) << "the coins did not hold the win back";
    StepSeconds(4.0f); // every coin home
    listening.RemoveAll();
    const FlyingObjSpawnTweenSettings& regular = *Rewards().regularMatch;
    EXPECT_GE(arrived, regular.MinFlyingObjAmount());
    EXPECT_LE(arrived, regular.MaxFlyingObjAmount());

    // The win poured its coins on the win page too, each worth the same.
    const int value = Game().Pages().coinRewards.winCounter->objectValue;
    const int fromWin = Money() / value - arrived;
    const FlyingObjSpawnTweenSettings& win = *Rewards().endWin;
    EXPECT_EQ(Money() % value, 0);
    EXPECT_GE(fromWin, win.MinFlyingObjAmount());
    EXPECT_LE(fromWin, win.MaxFlyingObjAmount());
    EXPECT_EQ(Rewards().WinCoinsInFlight(), 0);
    EXPECT_EQ(engine::Storage::GetInt("PlayerMoneyAmount"), Money()) << "in the store, not only on screen";
}

} // namespace
