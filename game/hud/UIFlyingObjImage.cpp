/*
 * Builds the pulse once in Start and replays it on each Shake, so Shake belongs after Start.
 * Separately, it maps the image's place on screen to a world point for a given camera.
 */
#include "game/hud/UIFlyingObjImage.h"

#include "engine/media/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

void UIFlyingObjImage::Start() {
    engine::TweenSystem* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        return;
    }
    engine::SceneObject& image = Object();
    _shakeSequence = tweens->CreateSequence();
    // The zero-length first step acts as a jump, so each replay begins at the enlarged scale
    // whatever the current one is. Auto-kill is off so that a finished pulse can be restarted, and
    // the pause keeps it from playing before the first Shake.
    _shakeSequence.Append(tweens->LocalScale(image, glm::vec3(shakeInitialScale), 0.0f))
        .Append(tweens->LocalScale(image, glm::vec3(1.0f), resetSizeTime).SetEase(resetSizeEase))
        .SetAutoKill(false)
        .Pause();
}

void UIFlyingObjImage::Shake() {
    _shakeSequence.Restart();
    OnShakeStart.Raise();
}

glm::vec3 UIFlyingObjImage::InterfaceWorldPosition(const engine::Camera& interfaceCamera) const {
    const engine::PlacedFrame placed = engine::FrameOf(Object());
    const glm::vec2 middle = placed.frame.ScreenRect().Center();
    return interfaceCamera.ScreenToWorldPoint({middle.x, middle.y, planeDistance});
}
