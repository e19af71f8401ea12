// Starts an object's looping animation at a random point, so that copies of one object (many
// cards, many coins) do not move in step. It sets the animator's float parameter "Offset", which
// the animation set-up reads as the clip's starting point, and optionally the integer parameter
// "Index", which chooses the clip. Runs before the first frame and at every take from the pool.
// The offset comes from the engine's general random source, never from the level's seeded one,
// so dealing a board stays reproducible.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace engine {
class Animator;
}

class AnimationOffset : public engine::Behaviour {
public:
    AnimationOffset() = default;

    // Set in the scene; without an animator nothing happens.
    engine::Handle<engine::Animator> animator;
    float offsetMin = 0.0f;
    float offsetMax = 1.5f;
    // The clip to play; below 0 the animator's "Index" is left alone.
    std::int32_t animationIndex = -1;

    void SetDelay();

    void OnTakenFromPool() override { SetDelay(); }

protected:
    void Start() override { SetDelay(); }
};
