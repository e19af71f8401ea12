// Moves its object steadily along the world depth axis, away from the player: a camera drifting
// over the board at a fixed speed.
#pragma once

#include "engine/scene/Behaviour.h"

class CameraMovement : public engine::Behaviour {
public:
    CameraMovement() = default;

    float speed = 0.0f; // world units per second of game time

protected:
    void Update() override;
};
