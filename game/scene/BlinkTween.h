// Makes a surface fade in and out forever: its material's opacity runs from its current value
// to alphaMin over `duration` seconds and back again.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

namespace engine {
class Renderer;
}

class BlinkTween : public engine::Behaviour {
public:
    engine::Handle<engine::Renderer> rend;
    float duration = 1.0f; // seconds, one way
    float alphaMin = 0.0f;

protected:
    void Start() override;
};
