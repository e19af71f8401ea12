// The game assembled into a scene it does not own: the scene keeps the records its behaviours
// point into, so it plays on and goes safely after the game scene that filled it is gone.
#include "app/GameRecords.h"
#include "app/GameScene.h"
#include "engine/scene/Scene.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/GameSceneTest.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class GameSceneLifetime : public GameSceneTest {};

TEST_F(GameSceneLifetime, TheSceneHoldsTheRecordsOnceTheGameSceneIsGone) {
    std::shared_ptr<const GameRecords> records = GameRecords::Load(DECKLINE_DATA_DIR);
    const std::weak_ptr<const GameRecords> watched = records;
    {
        GameScene game(Scene(), GameSceneOptions{DECKLINE_DATA_DIR, {}, {}, {}, false, std::move(records)});
        Step(30); // in play on the level loaded last
        ASSERT_NE(game.Loader().CurrentLevelData(), nullptr);
    }
    EXPECT_FALSE(watched.expired()) << "the scene keeps its share of the records";
    Step(120); // the board moves on, reading its level's records
    DestroyScene();
    EXPECT_TRUE(watched.expired()) << "and lets them go with it";
}

} // namespace
