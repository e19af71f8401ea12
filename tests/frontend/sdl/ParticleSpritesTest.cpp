// Particles worked out from an effect's emission data and playing time alone.
#include "frontend/sdl/ParticleSprites.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

using frontend::ParticleSprite;
using frontend::ParticleTiming;

// Fixes the emitter at (1, 2, 3), the point distances are measured from, and the seed at 1 unless
// given, so results differ only by emission and timing.
std::vector<ParticleSprite> At(const engine::ParticleEmission& emission, ParticleTiming timing,
                               std::uint32_t seed = 1) {
    std::vector<ParticleSprite> out;
    frontend::ComputeParticles(emission, timing, {1.0f, 2.0f, 3.0f}, seed, out);
    return out;
}

TEST(ParticleSprites, ABurstFliesOutAndFadesOverItsLifetime) {
    engine::ParticleEmission burst;
    burst.rate = 0.0f;
    burst.burst = 12;
    burst.speed = 2.0f;
    burst.lifetime = 1.0f;
    burst.color = {1.0f, 0.5f, 0.0f, 0.8f};
    const std::vector<ParticleSprite> early = At(burst, {0.25, 2.0f, false});
    // Stops the test here on a wrong count, since early[0] and early[1] are read below.
    ASSERT_EQ(early.size(), 12u);
    for (const ParticleSprite& particle : early) {
        // After 0.25 s at speed 2 each particle is 0.5 from the emitter. A quarter of its life is
        // spent, so alpha is 0.8 × 0.75 = 0.6.
        EXPECT_NEAR(glm::length(particle.position - glm::vec3(1.0f, 2.0f, 3.0f)), 0.5f, 1e-4f);
        EXPECT_NEAR(particle.color.a, 0.8f * 0.75f, 1e-5f);
        EXPECT_LT(particle.size, burst.size);
    }
    EXPECT_NE(early[0].position, early[1].position) << "each particle has a direction of its own";
    // The lifetime's end is exclusive: at exactly 1.0 s nothing is left, though the effect's
    // duration runs to 2 s.
    EXPECT_TRUE(At(burst, {1.0, 2.0f, false}).empty()) << "gone when their lifetime is up";
}

TEST(ParticleSprites, TheStreamFollowsTheRateTheLimitAndTheDuration) {
    engine::ParticleEmission stream;
    stream.rate = 20.0f;
    stream.lifetime = 1.0f;
    stream.maxParticles = 100;
    // At 5 s only particles born in the last second still live: 20 × 1 = 20. At 0.5 s just 10 have
    // been born.
    EXPECT_EQ(At(stream, {5.0, 1.0f, true}).size(), 20u) << "a lifetime's worth at the rate";
    EXPECT_EQ(At(stream, {0.5, 1.0f, true}).size(), 10u);

    // Stops emitting at the duration; what was emitted lives on.
    EXPECT_EQ(At(stream, {1.4, 1.0f, false}).size(), 12u);
    // Births end at 1.0 s. At 1.4 s those from 0.4 to 1.0 s remain, 0.6 × 20 = 12; by 2.0 s the
    // last has died.
    EXPECT_TRUE(At(stream, {2.1, 1.0f, false}).empty());

    // At 0.1 s the burst's 50 and the stream's 500 × 0.1 = 50 would make 100; the limit of 30
    // covers both together, and a limit of 0 shows none.
    stream.rate = 500.0f;
    stream.burst = 50;
    stream.maxParticles = 30;
    EXPECT_EQ(At(stream, {0.1, 1.0f, true}).size(), 30u);
    EXPECT_EQ(At(stream, {3.0, 1.0f, true}).size(), 30u);
    stream.maxParticles = 0;
    EXPECT_TRUE(At(stream, {3.0, 1.0f, true}).empty());
}

TEST(ParticleSprites, TheSameTimeShowsTheSameParticles) {
    engine::ParticleEmission stream;
    stream.burst = 5;
    const std::vector<ParticleSprite> first = At(stream, {0.4, 1.0f, true}, 7);
    const std::vector<ParticleSprite> again = At(stream, {0.4, 1.0f, true}, 7);
    const std::vector<ParticleSprite> other = At(stream, {0.4, 1.0f, true}, 8);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), other.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
    }
    EXPECT_NE(first[0].position, other[0].position) << "another effect sprays its own way";
}

} // namespace
