// A hand cursor over the interface for recording promotional videos: it follows the pointer,
// shrinks while the finger is down, and leaves a growing ring where the finger touches. It plays
// no part in the game; the scene adds it only when asked to.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Easing.h"

#include <glm/vec3.hpp>
#include <string>

namespace KV {

class AdsHandController : public engine::Behaviour {
public:
    engine::ObjectHandle hand;                      // the hand picture
    glm::vec3 fingerDownScale{0.75f, 0.75f, 0.75f}; // while the finger is down
    float clickEffectDuration = 0.5f;               // seconds the touch ring grows
    engine::Easing clickEffectEase = engine::Easing::OutSine;
    std::string clickEffectTemplate; // the touch ring's pool template

protected:
    void Start() override;
    void Update() override;

private:
    void SpawnRing(glm::vec3 position);

    glm::vec3 _handDefaultScale{1.0f};
    bool _wasHeld = false;
};

} // namespace KV
