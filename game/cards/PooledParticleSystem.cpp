/*
 * Passes Play and Stop on to the effect that Awake found on the same object, and does nothing when
 * there is none. The stop notification sends the object back to the pool, which then detaches it
 * from its parent.
 */
#include "game/cards/PooledParticleSystem.h"

#include "engine/media/ParticleEffect.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

void PooledParticleSystem::Awake() {
    // The effect tells its object when it stops; that is all it needs to be told.
    if (auto* effect = Object().GetComponent<engine::ParticleEffect>()) {
        _effect = Object().GetHandle(effect);
    }
}

void PooledParticleSystem::Play() {
    if (engine::ParticleEffect* effect = Effect()) {
        effect->Play();
    }
}

void PooledParticleSystem::Stop(bool withChildren, bool /*stopBehaviour*/) {
    if (engine::ParticleEffect* effect = Effect()) {
        effect->Stop(withChildren);
    }
}

void PooledParticleSystem::OnParticleSystemStopped() {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    // Keeps a stop from returning an object that the pool does not count as in use.
    if (pool != nullptr && pool->IsInUse(Object())) {
        pool->Return(Object());
    }
}

void PooledParticleSystem::OnReturnedToPool() {
    GetTransform().SetParent(nullptr);
}
