// Where the particles of a playing effect are, worked out from nothing but its emission data
// and how long it has been playing, so that drawing never keeps or changes state: the same
// effect at the same playing time always shows the same particles.
//
// A burst leaves at the start; the stream leaves evenly at the emission rate while the effect
// plays (a non-looping effect stops emitting at its duration). Each particle flies straight out
// from the effect's position at the emission speed, in a direction of its own, fading out and
// shrinking a little over its lifetime, falling with the emission's gravity and turning with its
// spin. Never more than maxParticles are alive: the rate is held down to what the limit allows,
// and the oldest give way to the newest.
//
// The interface draws its effects flat: directions in the plane of the screen (x, y), every
// length (size, speed, gravity) times the interface's pixels per unit.
#pragma once

#include "engine/media/ParticleEffect.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace frontend {

struct ParticleSprite {
    glm::vec3 position{0.0f}; // world
    float size = 0.0f;        // world units across
    glm::vec4 color{1.0f};
    float angle = 0.0f; // radians it has turned since it left
};

struct ParticleTiming {
    double playingTime = 0.0; // seconds since the effect started
    float duration = 0.0f;    // seconds it emits for, unless looping
    bool looping = false;
};

// How the particles are laid out: in the world, or flat on the screen.
struct ParticleSpace {
    float scale = 1.0f; // lengths of the emission times this
    bool flat = false;  // directions in the x-y plane only
};

// Appends the alive particles to `out`. The seed sets the directions (one per effect).
void ComputeParticles(const engine::ParticleEmission& emission, const ParticleTiming& timing,
                      glm::vec3 origin, std::uint32_t seed, std::vector<ParticleSprite>& out,
                      ParticleSpace space = {});

} // namespace frontend
