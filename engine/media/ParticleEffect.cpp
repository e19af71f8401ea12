#include "engine/media/ParticleEffect.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Calls `visit` on every particle effect of the object and of its active children, parent first.
template <typename Visit> void ForEachEffect(SceneObject& object, Visit& visit) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* effect = dynamic_cast<ParticleEffect*>(component.get())) {
            visit(*effect);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        ForEachEffect(child->Object(), visit);
    }
}

} // namespace

void ParticleEffect::Play(bool withChildren) {
    if (!withChildren) {
        StartPlaying();
        return;
    }
    // Starting an effect calls nobody, so the hierarchy cannot change during the walk.
    auto start = [](ParticleEffect& effect) { effect.StartPlaying(); };
    ForEachEffect(Object(), start);
}

void ParticleEffect::Stop(bool withChildren) {
    if (!withChildren) {
        if (StopPlaying()) {
            NotifyStopped();
        }
        return;
    }
    // Everything is marked stopped first and told afterwards: a listener may return its object
    // to a pool, move children or stop effects again, and none of that may disturb the walk.
    std::vector<Handle<ParticleEffect>> stopped = std::move(stopped_);
    stopped.clear();
    auto stop = [&stopped](ParticleEffect& effect) {
        if (effect.StopPlaying()) {
            stopped.push_back(effect.Object().GetHandle(&effect));
        }
    };
    ForEachEffect(Object(), stop);
    for (const Handle<ParticleEffect>& effect : stopped) {
        if (ParticleEffect* alive = effect.Get()) {
            alive->NotifyStopped();
        }
    }
    stopped.clear();
    stopped_ = std::move(stopped);
}

double ParticleEffect::PlayingTime() const {
    return playing_ ? Clock().time - startedAt_ : 0.0;
}

void ParticleEffect::OnEnable() {
    if (playOnEnable_) {
        StartPlaying();
    }
}

void ParticleEffect::Update() {
    if (playing_ && !looping_ &&
        Clock().time + timeTolerance >= startedAt_ + static_cast<double>(duration_)) {
        if (StopPlaying()) {
            NotifyStopped();
        }
    }
}

void ParticleEffect::OnDisable() {
    playing_ = false;
}

void ParticleEffect::StartPlaying() {
    if (playing_ || !IsActiveAndEnabled()) {
        return;
    }
    playing_ = true;
    startedAt_ = Clock().time;
}

bool ParticleEffect::StopPlaying() {
    const bool wasPlaying = playing_;
    playing_ = false;
    return wasPlaying;
}

void ParticleEffect::NotifyStopped() {
    Object().SendParticleSystemStopped();
}

} // namespace engine
