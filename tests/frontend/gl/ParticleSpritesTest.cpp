// Particles worked out from an effect's emission data and playing time alone.
#include "frontend/gl/ParticleSprites.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

using frontend::ParticleSprite;
using frontend::ParticleTiming;

// Starts with an empty list on each call, so sizes can be compared directly. Effects sit at (1, 2,
// 3), which the distance checks subtract again.
std::vector<ParticleSprite> At(const engine::ParticleEmission& emission, ParticleTiming timing,
                               std::uint32_t seed = 1) {
    std::vector<ParticleSprite> out;
    frontend::ComputeParticles(emission, timing, {1.0f, 2.0f, 3.0f}, seed, out);
    return out;
}

TEST(ParticleSprites, ABurstFliesOutAndFadesOverItsLifetime) {
    engine::ParticleEmission burst;
    // Without a rate the burst is the only source, so the count is exactly 12. At 0.25 seconds a
    // speed of 2 has carried each particle 0.5 units, and a quarter of its life has taken a
    // quarter of its alpha: 0.8 becomes 0.6.
    burst.rate = 0.0f;
    burst.burst = 12;
    burst.speed = 2.0f;
    burst.lifetime = 1.0f;
    burst.color = {1.0f, 0.5f, 0.0f, 0.8f};
    const std::vector<ParticleSprite> early = At(burst, {0.25, 2.0f, false});
    ASSERT_EQ(early.size(), 12u);
    for (const ParticleSprite& particle : early) {
        EXPECT_NEAR(glm::length(particle.position - glm::vec3(1.0f, 2.0f, 3.0f)), 0.5f, 1e-4f);
        EXPECT_NEAR(particle.color.a, 0.8f * 0.75f, 1e-5f);
        EXPECT_LT(particle.size, burst.size);
    }
    EXPECT_NE(early[0].position, early[1].position) << "each particle has a direction of its own";
    // The age equals the lifetime here, so the end of a life is already outside it.
    EXPECT_TRUE(At(burst, {1.0, 2.0f, false}).empty()) << "gone when their lifetime is up";
}

// The count is the rate times the part of the last lifetime in which particles were emitted. With
// a duration of 1 and no looping, those alive at 1.4 were born between 0.4 and 1.0, which makes
// 0.6 times 20, or 12.
TEST(ParticleSprites, TheStreamFollowsTheRateTheLimitAndTheDuration) {
    engine::ParticleEmission stream;
    stream.rate = 20.0f;
    stream.lifetime = 1.0f;
    stream.maxParticles = 100;
    EXPECT_EQ(At(stream, {5.0, 1.0f, true}).size(), 20u) << "a lifetime's worth at the rate";
    EXPECT_EQ(At(stream, {0.5, 1.0f, true}).size(), 10u);

    // Stops emitting at the duration; what was emitted lives on.
    EXPECT_EQ(At(stream, {1.4, 1.0f, false}).size(), 12u);
    // The last particles were born by 1.0 and live for 1 second, so none is left at 2.1.
    EXPECT_TRUE(At(stream, {2.1, 1.0f, false}).empty());

    // At 0.1 seconds the stream's 50 and the burst's 50 would make 100, and at 3.0 the stream
    // alone would have 500 alive; the limit cuts both to 30.
    stream.rate = 500.0f;
    stream.burst = 50;
    stream.maxParticles = 30;
    EXPECT_EQ(At(stream, {0.1, 1.0f, true}).size(), 30u);
    EXPECT_EQ(At(stream, {3.0, 1.0f, true}).size(), 30u);
    // A limit of 0 means no particles, not an unlimited number.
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
    // The seed changes the directions but not the count. Equal sizes are asserted first because
    // the loop indexes both lists.
    ASSERT_EQ(first.size(), other.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
    }
    EXPECT_NE(first[0].position, other[0].position) << "another effect sprays its own way";
}

// Confetti on the interface: flat on the screen, in pixels, in the palette's colours, falling.
TEST(ParticleSprites, ConfettiFliesFlatInItsColoursAndFalls) {
    engine::ParticleEmission confetti;
    confetti.rate = 0.0f;
    confetti.burst = 30;
    confetti.speed = 100.0f; // units a second
    confetti.size = 10.0f;
    confetti.lifetime = 4.0f;
    confetti.speedSpread = 0.5f;
    confetti.spin = 3.0f;
    confetti.palette = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    const glm::vec3 origin{1.0f, 2.0f, 3.0f};
    // Holds confetti by reference, so the gravity set further down applies to later calls.
    const auto at = [&](double time) {
        std::vector<ParticleSprite> out;
        // The last argument gives 2 pixels to a unit and keeps the particles in the plane of the
        // screen.
        frontend::ComputeParticles(confetti, {time, 1.0f, false}, origin, 3, out, {2.0f, true});
        return out;
    };
    const std::vector<ParticleSprite> early = at(1.0);
    ASSERT_EQ(early.size(), 30u);
    int colours[3] = {0, 0, 0};
    bool turned = false;
    for (const ParticleSprite& particle : early) {
        EXPECT_EQ(particle.position.z, origin.z) << "flat on the screen";
        // Twice the units: 100 to 200 pixels out in the first second, at half the speed or more.
        const float out = glm::length(particle.position - origin);
        EXPECT_GE(out, 100.0f - 1e-3f);
        EXPECT_LE(out, 200.0f + 1e-3f);
        // One second of four is a quarter of the life: 10 units are 20 pixels, less 0.4 times a
        // quarter, which leaves 18.
        EXPECT_NEAR(particle.size, 20.0f * (1.0f - 0.4f * 0.25f), 1e-4f);
        for (int c = 0; c < 3; ++c) {
            // Alpha is left out of the comparison because it fades with age, while the other
            // channels stay exactly as in the palette.
            colours[c] +=
                glm::vec3(particle.color) == glm::vec3(confetti.palette[static_cast<std::size_t>(c)]) ? 1 : 0;
        }
        turned = turned || particle.angle != 0.0f;
        // A spin of 3 over one second bounds the angle at 3 in either direction.
        EXPECT_LE(std::abs(particle.angle), 3.0f + 1e-4f);
    }
    EXPECT_EQ(colours[0] + colours[1] + colours[2], 30);
    EXPECT_EQ(colours[0], 10) << "the palette's colours in turn";
    EXPECT_TRUE(turned);

    // Gravity pulls the whole cloud down: 100 units a second squared, in pixels, over two seconds.
    confetti.gravity = 100.0f;
    // With the same seed the scatter is equal with and without gravity, so the two means differ by
    // the fall alone.
    const auto meanY = [](const std::vector<ParticleSprite>& particles) {
        float sum = 0.0f;
        for (const ParticleSprite& particle : particles) {
            sum += particle.position.y;
        }
        return sum / static_cast<float>(particles.size());
    };
    const float still = meanY(early);
    confetti.gravity = 0.0f;
    const float withoutAt2 = meanY(at(2.0));
    confetti.gravity = 100.0f;
    // Half of 100 times 2 pixels a unit times 2 seconds squared is 400 pixels down; after one
    // second it is 100.
    EXPECT_NEAR(meanY(at(2.0)), withoutAt2 - 0.5f * 100.0f * 2.0f * 4.0f, 1e-2f);
    EXPECT_NEAR(meanY(at(1.0)), still - 0.5f * 100.0f * 2.0f, 1e-2f);
}

} // namespace
