// A card's flights and its model in the game scene: the curved jump with its somersault, the
// match flight that ends in the pool, the effects that go with them, and the tap volume fitted
// to the model.
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/board/GridCell.h"
#include "game/cards/CardSetting.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Subscriptions.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::LogLevel;

constexpr const char* level = R"({"seed": 41, "scrollGrid": false, "width": 3, "height": 3,
    "spawnQuantityLimit": 9, "inventorySize": 3, "minValue": "Ace", "maxValue": "Three", "freezeRate": 0,
    "rewindRate": 0, "bombRate": 0, "inventoryVerticalOffset": -6})";

class CardMotionTest : public PlaySceneTest {
protected:
    CardMotionTest() {
        LoadRecord(level);
        WaitForFlights();
    }

    Item& AnyCard() { return *CardAt(1, 0); }
};

TEST_F(CardMotionTest, AJumpOnTheSpotRisesAndComesDownLevelWithOneTurn) {
    Item& card = AnyCard();
    const CardSetting& setting = *card.itemSetting;
    const glm::vec3 start = card.GetTransform().LocalPosition();
    int landings = 0;
    Subscriptions listening;
    listening.Add(KV::Grid::InventoryManager::CheckMatch, this,
                  [&landings, &card](Item* landed) { landings += landed == &card ? 1 : 0; });

    card.MoveTo(start, false);
    float highest = start.y;
    float mostTurned = 0.0f; // the largest angle away from level seen on the way
    bool volumeOffInFlight = true;
    for (int i = 0; i < 60 && card.IsFlying(); ++i) {
        Step();
        highest = std::max(highest, card.GetTransform().LocalPosition().y);
        const float w = std::clamp(std::abs(card.GetTransform().LocalRotation().w), 0.0f, 1.0f);
        mostTurned = std::max(mostTurned, glm::degrees(2.0f * std::acos(w)));
        volumeOffInFlight = volumeOffInFlight && (!card.IsFlying() || !card.entityCollider.Get()->Enabled());
    }
    listening.RemoveAll();

    EXPECT_FALSE(card.IsFlying());
    EXPECT_GT(highest, start.y + 0.25f * setting.startPointPullUp);
    EXPECT_LE(highest, start.y + setting.startPointPullUp);
    EXPECT_EQ(card.GetTransform().LocalPosition(), start);
    EXPECT_GT(mostTurned, 170.0f);                                       // over on its back half way
    EXPECT_GT(std::abs(card.GetTransform().LocalRotation().w), 0.9999f); // and level again
    EXPECT_TRUE(volumeOffInFlight);
    EXPECT_TRUE(card.entityCollider.Get()->Enabled());
    EXPECT_EQ(landings, 1);
}

TEST_F(CardMotionTest, AMoveArcsOverARaisedTopAndArrivesAtTheEndOfTheJumpCurve) {
    // A straight jump curve keyed over two units of time: only read over its whole length does
    // the card arrive.
    const engine::AnimationCurve longJump = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    std::vector<std::string> errors;
    const auto setting = CardSetting::FromText(
        "long.json", R"({"jumpAnimationCurve": "long"})",
        [&longJump](std::string_view, std::string&) { return &longJump; }, errors);
    ASSERT_NE(setting, nullptr) << ::testing::PrintToString(errors);

    Item& card = AnyCard();
    card.itemSetting = setting.get();
    const glm::vec3 start = card.GetTransform().LocalPosition();
    const glm::vec3 target = start + glm::vec3(6.0f, 0.0f, 0.0f); // a level move along the floor
    card.MoveTo(target, true);
    std::vector<glm::vec3> path{start};
    for (int i = 0; i < 120 && card.IsFlying(); ++i) {
        Step();
        path.push_back(card.GetTransform().LocalPosition());
    }
    ASSERT_FALSE(card.IsFlying());

    EXPECT_NEAR(glm::distance(path.back(), target), 0.0f, 1e-4f);
    // The top of the arc is the midpoint raised by pathMiddlePullUpStrength.
    float highest = start.y;
    for (const glm::vec3& point : path) {
        highest = std::max(highest, point.y);
    }
    EXPECT_NEAR(highest, start.y + setting->pathMiddlePullUpStrength, 0.1f);
}

TEST_F(CardMotionTest, FlightsPlayTheirEffectsWhenTheCardHasThem) {
    for (const bool effects : {true, false}) {
        SCOPED_TRACE(effects ? "effects set" : "no effects");
        LoadRecord(level);
        WaitForFlights();
        engine::ObjectPool& pool = Game().Pool();
        Item& card = AnyCard();
        if (!effects) {
            card.tapFX.clear();
            card.matchFX.clear();
        }
        KV::Grid::GridCell& home = *card.cell.Get();
        card.MoveTo(glm::vec3(0.0f), false);
        EXPECT_EQ(pool.CountInUse("TapFX"), effects ? 1u : 0u);
        WaitForFlights();

        const glm::vec3 start = card.GetTransform().Position();
        const engine::SceneObject* model = card.Model();
        ASSERT_NE(model, nullptr);
        home.MatchAnimate();
        EXPECT_FALSE(home.HasEntity()); // the cell lets go at once
        EXPECT_EQ(pool.CountInUse("MatchFX"), effects ? 1u : 0u);
        WaitForFlights();

        // Back in the pool, after a shot 3 units toward the player, with its model.
        EXPECT_FALSE(pool.IsInUse(card.Object()));
        EXPECT_FALSE(pool.IsInUse(*model));
        EXPECT_EQ(card.GridPosition(), glm::ivec2(-1, -1));
        const glm::vec3 end = card.GetTransform().Position();
        EXPECT_NEAR(end.x, start.x, 1e-4f);
        EXPECT_NEAR(end.y, start.y, 1e-4f);
        EXPECT_NEAR(end.z, start.z - 3.0f, 1e-4f);
        // The effects go back to the pool when they stop.
        StepSeconds(1.0f);
        EXPECT_EQ(pool.CountInUse("TapFX") + pool.CountInUse("MatchFX"), 0u);
    }
}

TEST_F(CardMotionTest, TheTapVolumeIsFittedToTheModel) {
    engine::ObjectPool& pool = Game().Pool();
    pool.RegisterTemplate("Model_Bare", [](engine::Scene& scene) -> engine::SceneObject& {
        return scene.CreateObject("Model_Bare", nullptr, false);
    });
    pool.RegisterTemplate("Model_Large", [this](engine::Scene& scene) -> engine::SceneObject& {
        engine::SceneObject& object = scene.CreateObject("Model_Large", nullptr, false);
        object.GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f}); // the x scale counts
        object.AddComponent<engine::SphereCollider>(Game().Physics(), glm::vec3(0.0f, 0.25f, 0.1f), 0.5f)
            .SetEnabled(false);
        return object;
    });
    struct Case {
        const char* model;
        glm::vec3 center;
        float radius;
        bool warned;
        float scaleX; // the template's own, which the model keeps on the card
    };
    const Case cases[] = {
        {"Model_Large", {0.0f, 0.5f, 0.2f}, 1.0f, false, 2.0f},
        {"Model_Bare", {0.0f, 0.3f, 0.0f}, 0.34f, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Item& card = AnyCard();
        card.DestroyModel();
        log.Clear();
        card.InitModel(c.model);
        const engine::SphereCollider& volume = *card.entityCollider.Get();
        EXPECT_EQ(volume.Center(), c.center);
        EXPECT_EQ(volume.Radius(), c.radius);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "No collider found on item... Creating default collider"),
                  c.warned);
        ASSERT_NE(card.Model(), nullptr);
        // On the card at once, square to it: the model turns with the yaw the card was dealt.
        const engine::Transform& placed = card.Model()->GetTransform();
        EXPECT_EQ(placed.Parent(), &card.GetTransform());
        EXPECT_EQ(placed.LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(placed.LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(placed.LocalScale().x, c.scaleX);
    }
}

} // namespace
