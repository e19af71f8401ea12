/*
 * While enabled, turns the lives left at a win into the score and writes the same number to the
 * level as its star count.
 */
#include "game/rules/ScoreManager.h"

#include "engine/scene/Log.h"
#include "game/core/Channels.h"
#include "game/levels/LevelData.h"

void ScoreManager::OnEnable() {
    subscriptions_.Add(LevelControllerEvents::SetFinalScore, this, &ScoreManager::OnSetFinalScore);
}

void ScoreManager::OnDisable() {
    subscriptions_.RemoveAll();
}

void ScoreManager::OnSetFinalScore(int finalLifeCount, const LevelData* levelData) {
    // Set before the null check, so the score holds even when no level came with it.
    score = finalLifeCount;
    if (levelData == nullptr) {
        engine::Log::Error("A final score of {0} came without its level; no stars are stored.",
                           finalLifeCount);
        return;
    }
    levelData->SetStarCount(finalLifeCount);
}
