// The result of a won level: the lives left become its score (the stars the end screen lights,
// one per life), a percentage for the end screen's score bar, and the level's stored star count.
// The stored count is replaced at every win, also by a lower one.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/core/Subscriptions.h"

class LevelData;

class ScoreManager : public engine::Behaviour {
public:
    ScoreManager() = default;

    // Lives left at the last win: the number of stars.
    int Score() const { return score; }
    // Score x 100 / 3 in whole numbers, truncated: 3 lives give 100, 2 give 66, 1 gives 33. A
    // level with more than three lives goes beyond 100.
    int ScorePercentage() const { return score * 100 / 3; }

    // Heard on LevelController.SetFinalScore: records the lives left at a win of `levelData`.
    void OnSetFinalScore(int finalLifeCount, const LevelData* levelData);
    void ResetScore() { score = 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int score = 0;

    Subscriptions subscriptions_;
};
