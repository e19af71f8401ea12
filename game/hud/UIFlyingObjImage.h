// The coin image of the money counter. Each arriving coin makes it pulse: it jumps to a
// slightly larger scale and shrinks back to its own size. The pulse is one reusable sequence,
// built before the first frame and restarted by every coin, so a stream of coins keeps the
// image pulsing.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "game/core/Channel.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

class UIFlyingObjImage : public engine::Behaviour {
public:
    UIFlyingObjImage() = default;

    // Set in the scene.
    float shakeInitialScale = 1.1f; // the scale the image jumps to
    float resetSizeTime = 0.2f;     // seconds to shrink back to scale 1
    engine::Easing resetSizeEase = engine::Easing::OutBack;
    // How far in front of the interface camera the interface is drawn, world units: where the
    // image stands in that camera's world.
    float planeDistance = 10.0f;

    // Raised at each pulse; nothing in the game listens.
    Channel<void()> OnShakeStart;

    // Restarts the pulse from its beginning, then raises OnShakeStart.
    void Shake();

    // Where the image stands in the world the interface camera sees: the point of its plane
    // shown at the middle of the image.
    glm::vec3 InterfaceWorldPosition(const engine::Camera& interfaceCamera) const;

protected:
    void Start() override;

private:
    engine::Sequence _shakeSequence;
};
