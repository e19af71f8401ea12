/*
 * Each frame moves the hand picture to the pointer and picks its scale by whether the pointer is
 * held. The frame in which a hold begins also takes a ring from the pool, which a tween grows and
 * then hands back. Start reads the hand's own scale beforehand, because Update goes back to it at
 * release.
 */
#include "game/scene/AdsHandController.h"

#include "engine/input/InputSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace KV {

void AdsHandController::Start() {
    if (engine::SceneObject* picture = hand.Get()) {
        _handDefaultScale = picture->GetTransform().LocalScale();
    }
}

void AdsHandController::Update() {
    const auto* input = GetScene().GetSystem<engine::InputSystem>();
    engine::SceneObject* picture = hand.Get();
    if (input == nullptr || picture == nullptr) {
        return;
    }
    const glm::vec2 pointer = input->PointerPosition();
    const glm::vec3 position{pointer.x, pointer.y, 0.0f};
    const bool held = input->IsPointerHeld();
    picture->GetTransform().SetPosition(position);
    picture->GetTransform().SetLocalScale(held ? fingerDownScale : _handDefaultScale);
    // Only the change from up to down spawns a ring, so a long hold gives one and not one per
    // frame.
    if (held && !_wasHeld) {
        SpawnRing(position);
    }
    _wasHeld = held;
}

void AdsHandController::SpawnRing(glm::vec3 position) {
    auto* pool = GetScene().GetSystem<engine::ObjectPool>();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (pool == nullptr || tweens == nullptr || clickEffectTemplate.empty()) {
        return;
    }
    engine::SceneObject* ring = pool->Take(clickEffectTemplate, &GetTransform());
    if (ring == nullptr) {
        return;
    }
    ring->GetTransform().SetAsFirstSibling(); // behind the hand
    ring->GetTransform().SetPosition(position);
    // Growth starts from nothing, whatever scale the ring was taken with.
    ring->GetTransform().SetLocalScale(glm::vec3(0.0f));
    // The ring may be gone by the time the tween completes, so the callback keeps a handle and
    // looks the object up again.
    const engine::ObjectHandle taken = ring->Handle();
    tweens->LocalScale(*ring, glm::vec3(1.0f), clickEffectDuration)
        .SetEase(clickEffectEase)
        .OnComplete([pool, taken] {
            if (engine::SceneObject* done = taken.Get()) {
                pool->Return(*done);
            }
        });
}

} // namespace KV
