/*
 * Each call draws a new offset between offsetMin and offsetMax, so an object reused from the pool
 * gets a fresh phase.
 */
#include "game/scene/AnimationOffset.h"

#include "engine/media/Animator.h"
#include "engine/scene/Random.h"

void AnimationOffset::SetDelay() {
    engine::Animator* player = animator.Get();
    if (player == nullptr) {
        return;
    }
    if (animationIndex >= 0) {
        player->SetInteger("Index", animationIndex);
    }
    player->SetFloat("Offset", engine::Random::Range(offsetMin, offsetMax));
}
