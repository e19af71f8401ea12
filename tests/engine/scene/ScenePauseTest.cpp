// A paused scene: its frames run the input stage and deferred destruction only, its clock stands,
// and whether a frame is paused is settled as the frame begins.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::FrameStage;
using engine::Scene;
using ::testing::ElementsAre;

namespace {

constexpr float frame = 1.0f / 60.0f;

// Writes down each stage it is called at; a test may act at the input stage.
class StageLog final : public engine::SceneSystem {
public:
    explicit StageLog(std::vector<std::string>& calls) : calls_(calls) {}
    std::function<void()> onInput;

    void OnFrameStage(FrameStage stage) override {
        static constexpr const char* names[] = {"input", "tweens", "triggers", "late"};
        calls_.emplace_back(names[static_cast<int>(stage)]);
        if (stage == FrameStage::Input && onInput) {
            onInput();
        }
    }

private:
    std::vector<std::string>& calls_;
};

engine::Routine Wake(std::vector<std::string>& calls, float seconds) {
    co_await engine::WaitSeconds{seconds};
    calls.emplace_back("routine");
}

class Probe final : public engine::Behaviour {
public:
    explicit Probe(std::vector<std::string>& calls) : calls_(calls) {}
    std::function<void()> onUpdate;

protected:
    void Start() override { StartRoutine(Wake(calls_, 2.0f * frame)); }
    void Update() override {
        calls_.emplace_back("update");
        if (onUpdate) {
            onUpdate();
        }
    }

private:
    std::vector<std::string>& calls_;
};

TEST(ScenePauseTest, PausedFramesRunInputOnlyAndThePauseCountsFromTheNextFrame) {
    std::vector<std::string> calls;
    Scene scene;
    StageLog& stages = scene.AddSystem<StageLog>(calls);
    Probe& probe = scene.CreateObject("probe").AddComponent<Probe>(calls);
    scene.Step(frame);

    // Asked during a frame, the pause lets that frame finish.
    calls.clear();
    probe.onUpdate = [&] { scene.SetPaused(true); };
    scene.Step(frame);
    probe.onUpdate = nullptr;
    EXPECT_THAT(calls, ElementsAre("input", "update", "tweens", "triggers", "late"));
    const engine::SceneClock clock = scene.Clock();

    // Paused: input, and the objects asked to go are gone; nothing else runs, time stands.
    calls.clear();
    const engine::ObjectHandle doomed = scene.CreateObject("doomed").Handle();
    stages.onInput = [&] { scene.Destroy(*doomed.Get()); };
    scene.Step(frame);
    stages.onInput = nullptr;
    EXPECT_FALSE(doomed);
    for (int i = 0; i < 30; ++i) {
        scene.Step(frame);
    }
    EXPECT_EQ(calls, std::vector<std::string>(31, "input"));
    EXPECT_EQ(scene.Clock().time, clock.time);
    EXPECT_EQ(scene.Clock().frameCount, clock.frameCount);
    EXPECT_EQ(scene.Clock().deltaTime, clock.deltaTime);

    // Resumed during a paused frame, the game goes on from the next one, where it stood: the
    // routine's two frames of waiting end in the second frame played, pauses not counted.
    calls.clear();
    stages.onInput = [&] { scene.SetPaused(false); };
    scene.Step(frame);
    stages.onInput = nullptr;
    scene.Step(frame);
    EXPECT_THAT(calls, ElementsAre("input", "input", "update", "routine", "tweens", "triggers", "late"));
    EXPECT_NEAR(scene.Clock().time, clock.time + static_cast<double>(frame), 1e-9);
    EXPECT_EQ(scene.Clock().frameCount, clock.frameCount + 1);
}

} // namespace
