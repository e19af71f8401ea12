#include "frontend/gl/ParticleSprites.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

std::uint32_t Mix(std::uint32_t value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

float Unit(std::uint32_t bits) { // 0..1
    return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24);
}

// An even spread of directions over the sphere, one per particle.
glm::vec3 Direction(std::uint32_t seed, std::uint32_t particle, bool flat) {
    const std::uint32_t first = Mix(seed ^ Mix(particle * 2u + 1u));
    const std::uint32_t second = Mix(first + 0x9E3779B9u);
    const float around = Unit(second) * 6.2831853f;
    if (flat) {
        return {std::cos(around), std::sin(around), 0.0f};
    }
    const float height = Unit(first) * 2.0f - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    return {ring * std::cos(around), height, ring * std::sin(around)};
}

// A particle's own draw for its speed and its spin, -1..1 and 0..1 apart from its direction's.
float Draw(std::uint32_t seed, std::uint32_t particle, std::uint32_t which) {
    return Unit(Mix(seed ^ Mix(particle * 7u + which * 0x632BE5ABu)));
}

} // namespace

void ComputeParticles(const engine::ParticleEmission& emission, const ParticleTiming& timing,
                      glm::vec3 origin, std::uint32_t seed, std::vector<ParticleSprite>& out,
                      ParticleSpace space) {
    const double now = timing.playingTime;
    const double lifetime = static_cast<double>(emission.lifetime);
    if (now < 0.0 || lifetime <= 0.0 || emission.maxParticles <= 0) {
        return;
    }
    const auto limit = static_cast<std::size_t>(emission.maxParticles);
    const std::size_t first = out.size();

    const auto add = [&](std::uint32_t id, double born) {
        const double age = now - born;
        if (age < 0.0 || age >= lifetime) {
            return;
        }
        const float life = static_cast<float>(age / lifetime); // 0 new .. 1 gone
        const auto seconds = static_cast<float>(age);
        const float spread = std::clamp(emission.speedSpread, 0.0f, 1.0f);
        const float speed = emission.speed * space.scale * (1.0f - spread * Draw(seed, id, 1u));
        ParticleSprite sprite;
        sprite.position = origin + Direction(seed, id, space.flat) * (speed * seconds);
        sprite.position.y -= 0.5f * emission.gravity * space.scale * seconds * seconds;
        sprite.size = emission.size * space.scale * (1.0f - 0.4f * life);
        sprite.color =
            emission.palette.empty() ? emission.color : emission.palette[id % emission.palette.size()];
        sprite.color.a *= 1.0f - life;
        sprite.angle = emission.spin * (Draw(seed, id, 2u) * 2.0f - 1.0f) * seconds;
        out.push_back(sprite);
    };

    // The stream, oldest first, then the burst on top of it when it is still alive. Particle
    // numbers: the burst takes 0..burst-1, the stream counts on from there.
    const auto burst = static_cast<std::uint32_t>(std::max(0, emission.burst));
    const double rate = std::min(static_cast<double>(emission.rate), static_cast<double>(limit) / lifetime);
    if (rate > 0.0) {
        const double end = timing.looping ? now : std::min(now, static_cast<double>(timing.duration));
        // Particle k leaves at (k + 0.5) / rate; only the last lifetime's worth can be alive.
        const double oldest = std::max(0.0, (now - lifetime) * rate - 0.5);
        const double newest = end * rate - 0.5;
        for (auto k = static_cast<std::uint64_t>(std::ceil(oldest)); static_cast<double>(k) <= newest; ++k) {
            add(burst + static_cast<std::uint32_t>(k), (static_cast<double>(k) + 0.5) / rate);
        }
    }
    for (std::uint32_t i = 0; i < burst; ++i) {
        add(i, 0.0);
    }
    // Over the limit: the oldest stream particles give way.
    const std::size_t alive = out.size() - first;
    if (alive > limit) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(first),
                  out.begin() + static_cast<std::ptrdiff_t>(first + alive - limit));
    }
}

} // namespace frontend
