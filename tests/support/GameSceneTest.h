// The headless test scene: a fresh scene, an in-memory progress store and a captured log for
// each test. Tearing it down destroys the scene and then checks that it left nothing behind in
// the process-wide statics: no channel with a handler, no registered service, the game state
// back at None.
#pragma once

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>
#include <memory>

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest();
    void TearDown() override;

    engine::Scene& Scene() { return *scene_; }
    // Steps the scene by whole frames of 1/60 s.
    void Step(int frames = 1);
    // Destroys the scene now; TearDown then only checks.
    void DestroyScene();

    static constexpr float frame = 1.0f / 60.0f;

    engine::MemoryStore store;
    engine::LogCapture log;

private:
    std::unique_ptr<engine::Scene> scene_;
};
