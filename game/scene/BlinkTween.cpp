/*
 * Sets up one endless fade in Start and has no work per frame; without a renderer or tween system
 * nothing fades.
 */
#include "game/scene/BlinkTween.h"

#include "engine/media/Renderer.h"
#include "engine/media/RendererTweens.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

void BlinkTween::Start() {
    engine::Renderer* renderer = rend.Get();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (renderer == nullptr || tweens == nullptr) {
        return;
    }
    // Yoyo runs every second loop backwards, so the opacity does not jump between loops.
    engine::TweenAlpha(*tweens, *renderer, alphaMin, duration).SetLoops(-1, engine::LoopType::Yoyo);
}
