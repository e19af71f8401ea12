/*
 * Points the engine's storage at the fixture's memory store while a test runs, and on teardown
 * destroys the scene before looking at the statics it should have cleared.
 */
#include "tests/support/GameSceneTest.h"

#include "engine/store/KeyValueStore.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/RandomManager.h"
#include "game/levels/LevelLoader.h"
#include "game/scene/CameraController.h"

GameSceneTest::GameSceneTest() : scene_(std::make_unique<engine::Scene>()) {
    engine::Storage::Use(&store);
}

void GameSceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        scene_->Step(frame);
    }
}

void GameSceneTest::DestroyScene() {
    // Resetting an empty pointer does nothing, so a test may call this before TearDown does.
    scene_.reset();
}

void GameSceneTest::TearDown() {
    DestroyScene();
    for (const ChannelInfo& channel : AllChannels()) {
        EXPECT_FALSE(channel.channel->HasListeners())
            << channel.name << " kept a handler after the scene went";
        // Cleared even when the check failed, so a leftover handler cannot reach the next test.
        channel.channel->Clear();
    }
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(KV::RandomManager::Instance(), nullptr);
    EXPECT_EQ(KV::LevelManagement::LevelLoader::Instance(), nullptr);
    EXPECT_EQ(CameraController::Instance(), nullptr);
    EXPECT_EQ(GameManager::CurrentState(), GameState::None);
    // The store is a member and dies with the fixture.
    engine::Storage::Use(nullptr);
}
