// The surface that blinks forever and the hand cursor of recordings.
#include "engine/input/InputSystem.h"
#include "engine/media/Renderer.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/scene/AdsHandController.h"
#include "game/scene/BlinkTween.h"
#include "tests/support/GameSceneTest.h"

namespace {

// Plays a blinking surface and a hand cursor frame by frame and checks what can be seen of them:
// the alpha, the hand's place and size, and the rings in use. The input, the tweens and the pool
// are added to the scene before a test builds its objects. Pointer events are queued first and
// take effect in the next step.
class RecordingAidsTest : public GameSceneTest {
protected:
    engine::InputSystem& input = Scene().AddSystem<engine::InputSystem>();
    engine::TweenSystem& tweens = Scene().AddSystem<engine::TweenSystem>(Scene());
    engine::ObjectPool& pool = Scene().AddSystem<engine::ObjectPool>(Scene());
};

TEST_F(RecordingAidsTest, ABlinkFadesToItsLowestAndBackForever) {
    engine::SceneObject& object = Scene().CreateObject("Glow", nullptr, false);
    auto& renderer = object.AddComponent<engine::Renderer>();
    auto& blink = object.AddComponent<BlinkTween>();
    blink.rend = object.GetHandle(&renderer);
    blink.duration = 0.5f;
    blink.alphaMin = 0.2f;
    object.SetActive(true);
    // The duration of 0.5 s is one way, 30 frames, and the first stretch gets one frame more for
    // the start. The alpha is then at its lowest after 31 frames, full after 61 and lowest again
    // after 91.
    Step(31);
    EXPECT_NEAR(renderer.Color().a, 0.2f, 1e-3f);
    Step(30);
    EXPECT_NEAR(renderer.Color().a, 1.0f, 1e-3f);
    Step(30);
    EXPECT_NEAR(renderer.Color().a, 0.2f, 1e-3f);
}

TEST_F(RecordingAidsTest, TheHandFollowsThePointerAndEachTouchLeavesItsOwnRing) {
    pool.RegisterTemplate("Ring", [](engine::Scene& scene) -> engine::SceneObject& {
        return scene.CreateObject("Ring", nullptr, false);
    });
    engine::SceneObject& overlay = Scene().CreateObject("Overlay", nullptr, false);
    engine::SceneObject& handPicture = Scene().CreateObject("Hand", &overlay.GetTransform());
    auto& hand = overlay.AddComponent<KV::AdsHandController>();
    hand.hand = handPicture.Handle();
    hand.clickEffectTemplate = "Ring";
    overlay.SetActive(true);
    Step();

    input.QueuePointerDown(0, {100.0f, 200.0f});
    Step();
    EXPECT_EQ(handPicture.GetTransform().Position(), glm::vec3(100.0f, 200.0f, 0.0f));
    EXPECT_EQ(handPicture.GetTransform().LocalScale(), hand.fingerDownScale);
    // The hand was the only child before the touch, so the ring must have been put in front of it
    // in the child order.
    EXPECT_EQ(overlay.GetTransform().Child(0)->Object().Name(), "Ring")
        << "the ring is drawn behind the hand";
    input.QueuePointerUp(0, {100.0f, 200.0f});
    Step();
    EXPECT_EQ(handPicture.GetTransform().LocalScale(), glm::vec3(1.0f));
    input.QueuePointerDown(0, {300.0f, 400.0f});
    Step();
    EXPECT_EQ(pool.CountInUse("Ring"), 2u) << "two quick taps, two rings growing at once";
    // Two thirds of a second, enough for both rings to finish.
    Step(40);
    EXPECT_EQ(pool.CountInUse("Ring"), 0u) << "each ring went back when it had grown";
}

} // namespace
