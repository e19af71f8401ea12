// Coin bursts in the assembled game: how many coins a burst takes, the wait before they move,
// the spin, the trail, the pulse and the money of each arrival, and the curved flight itself.
#include "game/hud/FlyingObjSpawner.h"

#include "app/AssetNames.h"
#include "app/GamePages.h"
#include "app/HomeExtras.h"
#include "engine/media/TrailEffect.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/core/Subscriptions.h"
#include "game/hud/FlyingObj.h"
#include "game/hud/FlyingObjSpawnTweenSettings.h"
#include "game/hud/UIFlyingObjController.h"
#include "game/hud/UIFlyingObjImage.h"
#include "game/ui/UIGameStatePage.h"
#include "tests/support/PlaySceneTest.h"

#include <glm/geometric.hpp>
#include <set>
#include <vector>

namespace {

constexpr glm::vec3 spawnPoint{0.0f, 1.0f, 8.0f};

// Runs bursts in the assembled game, with a coin counter built on the home page. The settings fix
// the count at three and leave the sequence delay at its default quarter second, so a coin waits
// 0.25 s, bursts for 0.3 s and flies for 0.5 s, arriving after about 1.05 s. The step counts in
// the tests rest on these numbers.
class FlyingObjSpawnerTest : public PlaySceneTest {
protected:
    FlyingObjSpawnerTest() {
        // A fixed seed makes the random draws the same in each run.
        engine::Random::Seed(3);
        counter = HomeExtras::BuildCoinCounter(Game().Pages().home->Object(), bursts);
        Step();
        settings.minFlyingObjAmount = 3;
        settings.maxFlyingObjAmount = 3;
        settings.minExplosionRange = 1.0f;
        settings.maxExplosionRange = 2.0f;
        settings.explosionDuration = 0.3f;
        settings.apparitionTime = 0.1f;
        settings.rotationDuration = 1.0f;
        settings.flyingObjRotationAxis = {0.0f, 1.0f, 0.0f};
        settings.rotationTurnCount = 2.0f;
        settings.movementDuration = 0.5f;
    }

    // The coins out of the pool, in the order they were taken.
    std::vector<engine::SceneObject*> CoinsInFlight() {
        std::vector<engine::SceneObject*> coins;
        // A coin in use is a root of the scene. The name alone is not enough to pick it out, so
        // the pool is also asked whether that copy is taken.
        for (engine::SceneObject* root : Scene().Roots()) {
            if (root->Name() == Assets::Templates::coin.Text() && Game().Pool().IsInUse(*root)) {
                coins.push_back(root);
            }
        }
        return coins;
    }

    std::size_t InUse() { return Game().Pool().CountInUse(Assets::Templates::coin); }

    HomeExtras::CoinBursts bursts;
    HomeExtras::CoinCounter counter;
    FlyingObjSpawnTweenSettings settings;
};

TEST_F(FlyingObjSpawnerTest, ABurstTakesBetweenTheLeastAndTheMostCoinsAndEachPaysTenOnArrival) {
    settings.minFlyingObjAmount = 5;
    settings.maxFlyingObjAmount = 8;
    std::set<std::size_t> sizes;
    std::size_t total = 0;
    // Under the fixed seed forty draws reach all four sizes, which shows that both the least and
    // the most are included in the range.
    for (int burst = 0; burst < 40; ++burst) {
        // No frame passes between bursts, so earlier coins are still out and only the difference
        // gives the size of this burst.
        const std::size_t before = InUse();
        counter.spawner->SpawnFlyingObjects(spawnPoint, settings);
        sizes.insert(InUse() - before);
        total += InUse() - before;
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{5, 6, 7, 8}));
    // Longer than the 1.05 s a coin needs, so even coins of the last burst have arrived.
    StepSeconds(1.2f);
    EXPECT_EQ(InUse(), 0u);
    // Each coin pays 10, so a burst of 5 adds 50. The equality also relies on the money starting
    // at zero.
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), static_cast<int>(10 * total));
    EXPECT_EQ(counter.amount->GetText(), std::to_string(10 * total));
}

TEST_F(FlyingObjSpawnerTest, CoinsSpinAtOnceWaitAQuarterSecondThenBurstAndFlyWithTheirTrail) {
    counter.spawner->SpawnFlyingObjects(spawnPoint, settings);
    // Taken straight after the spawn, before any coin can arrive and go back to the pool.
    const std::vector<engine::SceneObject*> coins = CoinsInFlight();
    ASSERT_EQ(coins.size(), 3u);
    for (engine::SceneObject* coin : coins) {
        EXPECT_EQ(coin->GetTransform().Position(), spawnPoint);
        EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(0.0f));
    }

    StepSeconds(0.2f); // still waiting: invisible at the spawn point, but already spinning
    for (engine::SceneObject* coin : coins) {
        EXPECT_EQ(coin->GetTransform().Position(), spawnPoint);
        EXPECT_EQ(coin->GetTransform().LocalScale(), glm::vec3(0.0f));
        const FlyingObj* flyingObj = coin->GetComponent<FlyingObj>();
        // The spin is read from the picture, while place and size are read from the coin itself.
        // The axis is y, and the absolute value accepts either turning direction.
        EXPECT_GT(glm::abs(flyingObj->Picture()->GetTransform().LocalEulerAngles().y), 1.0f);
        EXPECT_FALSE(flyingObj->Trail()->Emitting());
    }

    // Now 0.3 s in, just past the wait, so each coin must have left the spawn point and begun to
    // grow.
    StepSeconds(0.1f); // all of them move together once the quarter second is over
    for (engine::SceneObject* coin : coins) {
        EXPECT_GT(glm::length(coin->GetTransform().Position() - spawnPoint), 0.0f);
        EXPECT_GT(coin->GetTransform().LocalScale().x, 0.0f);
        EXPECT_GE(coin->GetTransform().Position().y, spawnPoint.y); // never bursts downwards
    }

    // Now 0.65 s in: the burst ended at about 0.55 s and the flight lasts until about 1.05 s.
    StepSeconds(0.35f); // the burst is over: flying, the trail on
    for (engine::SceneObject* coin : coins) {
        EXPECT_TRUE(coin->GetComponent<FlyingObj>()->Trail()->Emitting());
    }
}

TEST_F(FlyingObjSpawnerTest, EveryArrivalPulsesTheCounterAndPaysItsValueThenTheCoinGoesBack) {
    // A start other than zero shows that arrivals add to the money: 5 + 3 * 10 = 35.
    UIFlyingObjController::SetMoneyAmount(5);
    int shakes = 0;
    std::vector<int> shakesAtArrival;
    Subscriptions listening;
    // Both handlers capture locals of this test by reference, so they must be removed before the
    // test returns.
    listening.Add(counter.image->OnShakeStart, this, [&shakes] { ++shakes; });
    // Stores how many pulses had started when the coin arrived, or -1 for a null coin, so one
    // comparison checks the order, the count and the argument.
    listening.Add(counter.spawner->FlyingObjArrivedToUI, this,
                  [&](FlyingObj* coin) { shakesAtArrival.push_back(coin != nullptr ? shakes : -1); });
    counter.spawner->SpawnFlyingObjects(spawnPoint, settings);
    const std::vector<engine::SceneObject*> coins = CoinsInFlight();

    float largest = 1.0f;
    // Ends at the third arrival. The limit of 90 frames, 1.5 s, keeps a coin that never arrives
    // from hanging the test.
    for (int i = 0; i < 90 && shakesAtArrival.size() < 3; ++i) {
        Step();
        largest = std::max(largest, counter.image->Object().GetTransform().LocalScale().x);
    }
    EXPECT_EQ(shakesAtArrival, (std::vector<int>{1, 2, 3})); // one pulse just before each arrival
    EXPECT_EQ(UIFlyingObjController::MoneyAmount(), 35);
    EXPECT_EQ(counter.amount->GetText(), "35");
    for (engine::SceneObject* coin : coins) {
        // The pointers can still be read after arrival, because a returned coin is kept by the
        // pool and not destroyed.
        EXPECT_FALSE(Game().Pool().IsInUse(*coin));
        EXPECT_FALSE(coin->GetComponent<FlyingObj>()->Trail()->Emitting());
    }
    Step();
    EXPECT_GT(counter.image->Object().GetTransform().LocalScale().x, 1.05f);
    StepSeconds(0.3f);
    // Three pulses close together still end at exactly the normal size, so no growth is left over.
    EXPECT_FLOAT_EQ(counter.image->Object().GetTransform().LocalScale().x, 1.0f);
    listening.RemoveAll();
}

TEST_F(FlyingObjSpawnerTest, WithoutACounterImageNoCoinLeavesThePool) {
    // The target is checked before coins are taken. Otherwise coins would be out of the pool with
    // nowhere to fly and no arrival to return them.
    counter.spawner->flyingObjUI = {};
    counter.spawner->SpawnFlyingObjects(spawnPoint, settings);
    EXPECT_EQ(InUse(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot tween to null FlyingObj UI."));
}

TEST_F(FlyingObjSpawnerTest, TheFlightBendsSidewaysThroughItsBendPointAndEndsOnTheTarget) {
    struct Case {
        glm::vec3 start;
        glm::vec3 target;
        glm::vec3 bend;
        glm::vec3 direction;
    };
    // The bend point is the midpoint moved sideways. From the origin to (10, 0, 0) the midpoint is
    // (5, 0, 0), the side is (0, 0, 1) and a tenth of the distance is 1, which gives (5, 0, 1).
    // Over 20 along z the side is (-1, 0, 0), which gives (-2, 0, 10).
    const Case cases[] = {
        // A tenth of the distance to the side: (-dir.z, 0, dir.x), the cross of the way with up.
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 1}, {1, 0, 0}},
        {{0, 0, 0}, {0, 0, 20}, {-2, 0, 10}, {0, 0, 1}},
        // Straight up: no side to bend to.
        {{1, 0, 1}, {1, 6, 1}, {1, 3, 1}, {0, 1, 0}},
        // Nowhere to go: no direction either.
        {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const FlyingObjSpawner::CurvedPath path = FlyingObjSpawner::CurvedPathBetween(c.start, c.target);
        EXPECT_NEAR(glm::length(path.bend - c.bend), 0.0f, 1e-4f) << c.target.x << "," << c.target.z;
        // When start and target are equal, normalising a zero vector would give NaN, and
        // EXPECT_NEAR fails on NaN, so this check also guards that case.
        EXPECT_NEAR(glm::length(path.direction - c.direction), 0.0f, 1e-4f);
    }

    // A real flight: it passes through the bend point and ends on the target.
    engine::SceneObject& mover = Scene().CreateObject("Mover");
    mover.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::Tween flight = counter.spawner->DoCurvedPath(mover.GetTransform(), {10.0f, 0.0f, 0.0f}, 3.0f);
    // An even speed keeps the sampled positions evenly spread: a little over 10 units in 180
    // frames is about 0.06 a frame, fine enough to come within 0.05 of the bend point.
    flight.SetEase(engine::Easing::Linear);
    float nearest = 100.0f;
    // Three seconds are 180 frames, and the ten extra let the flight finish.
    for (int i = 0; i < 190; ++i) {
        Step();
        nearest =
            std::min(nearest, glm::length(mover.GetTransform().Position() - glm::vec3(5.0f, 0.0f, 1.0f)));
    }
    EXPECT_LT(nearest, 0.05f);
    EXPECT_NEAR(glm::length(mover.GetTransform().Position() - glm::vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
}

} // namespace
