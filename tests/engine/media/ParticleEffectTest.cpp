// Particle effects on a headless scene: when they stop, and how often their object hears of it.
#include "engine/media/ParticleEffect.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using engine::ParticleEffect;
using engine::Scene;
using engine::SceneObject;

namespace {

constexpr float frame = 1.0f / 60.0f;

// Counts the stop notifications its object receives; optionally does what a pooled effect
// does on stop, putting its object away.
class StopListener : public engine::Behaviour {
public:
    int stops = 0;
    bool deactivateOnStop = false;

    void OnParticleSystemStopped() override {
        ++stops;
        if (deactivateOnStop) {
            Object().SetActive(false);
        }
    }
};

struct EffectScene {
    EffectScene() { effect.SetDuration(0.5f); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Step(frame);
        }
    }

    Scene scene;
    SceneObject& object = scene.CreateObject("sparks");
    ParticleEffect& effect = object.AddComponent<ParticleEffect>();
    StopListener& listener = object.AddComponent<StopListener>();
};

TEST(ParticleEffectTest, StopsInTheFrameItsDurationRunsOutAndSaysSoOnce) {
    EffectScene fx;
    fx.effect.Play();
    fx.Steps(29);
    EXPECT_TRUE(fx.effect.IsPlaying());
    EXPECT_EQ(fx.listener.stops, 0);
    fx.Steps(1); // 30 frames of 1/60 s are the 0.5 s
    EXPECT_FALSE(fx.effect.IsPlaying());
    EXPECT_EQ(fx.listener.stops, 1);
    fx.Steps(60);
    EXPECT_EQ(fx.listener.stops, 1);

    // Played again mid-run, it gets its whole duration again from that frame.
    fx.effect.Play();
    fx.Steps(29);
    EXPECT_TRUE(fx.effect.IsPlaying());
    fx.Steps(1);
    EXPECT_FALSE(fx.effect.IsPlaying());
    EXPECT_EQ(fx.listener.stops, 2);
}

TEST(ParticleEffectTest, StopSaysSoOnceAndOnlyWhenItWasPlaying) {
    EffectScene fx;
    fx.effect.Stop(); // never played
    EXPECT_EQ(fx.listener.stops, 0);

    fx.effect.SetLooping(true);
    fx.effect.Play();
    fx.Steps(600); // a looping effect never runs out
    EXPECT_TRUE(fx.effect.IsPlaying());
    EXPECT_EQ(fx.listener.stops, 0);

    fx.effect.Play(); // already playing: keeps its start
    EXPECT_GT(fx.effect.PlayingTime(), 9.0);
    fx.effect.Stop();
    fx.effect.Stop();
    fx.Steps(10);
    EXPECT_FALSE(fx.effect.IsPlaying());
    EXPECT_EQ(fx.listener.stops, 1);
}

TEST(ParticleEffectTest, PlayAndStopReachTheEffectsBelowUnlessToldNotTo) {
    EffectScene fx;
    SceneObject& child = fx.scene.CreateObject("embers", &fx.object.GetTransform());
    auto& childEffect = child.AddComponent<ParticleEffect>();
    auto& childListener = child.AddComponent<StopListener>();
    fx.effect.SetLooping(true);
    childEffect.SetLooping(true);

    fx.effect.Play(false);
    EXPECT_FALSE(childEffect.IsPlaying());
    fx.effect.Stop(false);
    fx.effect.Play();
    EXPECT_TRUE(childEffect.IsPlaying());

    fx.effect.Stop(false);
    EXPECT_TRUE(childEffect.IsPlaying());
    EXPECT_EQ(childListener.stops, 0);

    fx.effect.Stop(); // the parent is stopped already: only the child is told
    EXPECT_FALSE(childEffect.IsPlaying());
    EXPECT_EQ(fx.listener.stops, 2);
    EXPECT_EQ(childListener.stops, 1);
}

TEST(ParticleEffectTest, PooledEffectPlaysWhenEnabledAndIsPutAwayOnStop) {
    Scene scene;
    SceneObject& object = scene.CreateObject("tap", nullptr, false); // built inactive, as a pool does
    auto& effect = object.AddComponent<ParticleEffect>();
    auto& listener = object.AddComponent<StopListener>();
    effect.SetDuration(0.25f);
    effect.SetPlayOnEnable(true);
    listener.deactivateOnStop = true;

    effect.Play(); // an inactive effect does not start
    EXPECT_FALSE(effect.IsPlaying());

    for (int use = 1; use <= 2; ++use) {
        object.SetActive(true); // taken from the pool
        EXPECT_TRUE(effect.IsPlaying());
        for (int i = 0; i < 15; ++i) {
            scene.Step(frame);
        }
        EXPECT_FALSE(object.ActiveSelf()) << "use " << use;
        EXPECT_FALSE(effect.IsPlaying());
        EXPECT_EQ(listener.stops, use);
    }

    // Disabling only the effect stops it quietly, even with a listener still there to hear.
    object.SetActive(true);
    listener.deactivateOnStop = false;
    effect.SetEnabled(false);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(listener.stops, 2);
    effect.SetEnabled(true);
    EXPECT_TRUE(effect.IsPlaying());
}

} // namespace
