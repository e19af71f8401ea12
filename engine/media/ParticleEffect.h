// A particle effect on a scene object: a burst of sparks, a puff of smoke, a lingering haze. The
// scene only keeps its state (playing or not, for how long) and a description of what it emits;
// a frontend reads both and draws the particles. An effect on an object of the 3D scene is in
// world units around the object's position; one on an interface element (under a drawing
// surface) is drawn with the interface, in interface units around the element's middle, over
// what is drawn before it and under what is drawn after it.
//
// Playing and stopping:
// - Play starts the effect (and, by default, the effects on the objects below it). Playing an
//   effect that already plays leaves it running from where it is. An effect whose object is
//   inactive, or that is disabled, does not start.
// - A looping effect plays until it is stopped. A non-looping effect stops by itself in the
//   first frame in which its duration (seconds of game time since Play) has run out.
// - Whenever an effect goes from playing to stopped, by running out or by Stop, its object is
//   told once: every active behaviour on it gets OnParticleSystemStopped. Stopping an effect
//   that is not playing tells nobody.
// - Being disabled (the behaviour, or its object deactivated) stops the effect quietly, since
//   nothing on an inactive object can listen. With play-on-enable set, the effect starts each
//   time it is enabled: an effect taken from a pool plays without anybody starting it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

// What a frontend emits while the effect plays. Data only; the scene never reads it.
struct ParticleEmission {
    float rate = 10.0f;              // particles per second while playing
    std::int32_t burst = 0;          // particles emitted at once when the effect starts
    std::int32_t maxParticles = 100; // never more alive at a time
    glm::vec4 color{1.0f};           // RGBA in 0..1 at birth
    float size = 0.1f;               // world units
    float speed = 1.0f;              // world units per second, outwards
    float lifetime = 1.0f;           // seconds each particle lives
    // Confetti and the like. Each particle takes one of the palette's colours (by its number)
    // instead of `color` when the palette is not empty; flies at the speed times (1 - spread
    // times a draw of its own, 0..1), so a burst fills a disc instead of a ring; falls with
    // the gravity (units per second squared, toward -y); and turns at up to `spin` radians a
    // second, each particle its own way.
    std::vector<glm::vec4> palette;
    float speedSpread = 0.0f;
    float gravity = 0.0f;
    float spin = 0.0f;
};

class ParticleEffect : public Behaviour {
public:
    ParticleEffect() = default;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Seconds of game time since the effect started; 0 while stopped.
    double PlayingTime() const;

    // Seconds a non-looping effect plays for; negative values are taken as 0.
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.0f ? seconds : 0.0f; }
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }

    ParticleEmission& Emission() { return emission_; }
    const ParticleEmission& Emission() const { return emission_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartPlaying();
    // Marks the effect stopped; true when it was playing, so its object is owed a notification.
    bool StopPlaying();
    void NotifyStopped();

    float duration_ = 1.0f;
    bool looping_ = false;
    bool playOnEnable_ = false;
    bool playing_ = false;
    double startedAt_ = 0.0; // game time, seconds
    ParticleEmission emission_;
    // The effects a Stop with children has just stopped, kept to reuse its storage.
    std::vector<Handle<ParticleEffect>> stopped_;
};

} // namespace engine
