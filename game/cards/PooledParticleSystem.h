// A particle effect that lives in the object pool: taken where something happens (a tap, a
// match), it plays by itself and goes back to the pool when it stops. Its template must play on
// enable, since nothing starts it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class ParticleEffect;
}

class PooledParticleSystem : public engine::Behaviour {
public:
    PooledParticleSystem() = default;

    // The effect on the same object; nullptr until the object first wakes, or without one.
    engine::ParticleEffect* Effect() const { return _effect.Get(); }

    void Play();
    // stopBehaviour says whether the particles already out may finish (true) or vanish at once;
    // this scene keeps no particles of its own, so both stop the effect.
    void Stop(bool withChildren, bool stopBehaviour);

    // Stopped: back to the pool.
    void OnParticleSystemStopped() override;
    // Back in the pool: no longer under whatever it was placed beneath.
    void OnReturnedToPool() override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::ParticleEffect> _effect;
};
