// The completion bar of the in-game display: how much of the level's cards have been cleared.
// Its maximum is the number of cards the level has dealt since the last reset (every card
// spawned into a cell raises it by one, silent spawns aside), and every match or bomb adds the
// cards it cleared, filling the bar over half a second.
//
// A level start resets the goal to 0, which also empties the bar (the widget keeps its value
// within its range); the end of a level leaves the bar as it is. An addition that arrives while
// an earlier one is still filling starts from the value shown at that moment, and both fills
// run to their ends, so the bar ends at that momentary value plus the second amount.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

namespace engine {
class Bar;
}

class CompletionSlider : public engine::Behaviour, public CompletionSliderEvents {
public:
    // Seconds a fill takes.
    static constexpr float fillDuration = 0.5f;

    // Set in the scene: the bar on screen.
    engine::Handle<engine::Bar> slider;

    int Goal() const { return goal; }

    // The goal and the bar's maximum become `value`.
    void SetGoal(int value);
    // Heard on CompletionSlider.ResetGoal.
    void OnResetGoal();
    // Heard on GridCell.EntitySpawned.
    void OnEntitySpawned();
    // Heard on CompletionSlider.AddCompletion: fills the bar by `cleared` cards.
    void OnAddCompletion(int cleared);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int goal = 0;

    Subscriptions subscriptions_;
};
