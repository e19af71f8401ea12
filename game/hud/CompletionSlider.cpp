/*
 * Counts spawned cards into the bar's maximum and animates the bar's value as cards are cleared.
 * Three channels drive it, and they are heard only between OnEnable and OnDisable, so a card
 * spawned while the component is disabled does not raise the goal.
 */
#include "game/hud/CompletionSlider.h"

#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Bar.h"
#include "engine/ui/UiTweens.h"

void CompletionSlider::Awake() {
    engine::RequireWiring(*this, {{"slider", slider}});
}

void CompletionSlider::OnEnable() {
    subscriptions_.Add(ResetGoal, this, &CompletionSlider::OnResetGoal);
    subscriptions_.Add(KV::Grid::GridCellEvents::EntitySpawned, this, &CompletionSlider::OnEntitySpawned);
    subscriptions_.Add(AddCompletion, this, &CompletionSlider::OnAddCompletion);
}

void CompletionSlider::OnDisable() {
    subscriptions_.RemoveAll();
}

void CompletionSlider::SetGoal(int value) {
    // The count lives in goal and the bar gets a copy as its maximum, so OnEntitySpawned adds to
    // goal: after a reset, 20 spawns give a maximum of 20.
    goal = value;
    slider->SetMax(static_cast<float>(value));
}

void CompletionSlider::OnResetGoal() {
    SetGoal(0);
}

void CompletionSlider::OnEntitySpawned() {
    SetGoal(goal + 1);
}

void CompletionSlider::OnAddCompletion(int cleared) {
    engine::Bar* bar = slider.Get();
    const float shown = bar->Value();
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        engine::Log::Warning("CompletionSlider on {0} finds no tween system; the bar jumps to its value.",
                             Object().Name());
        // The same end value as the animated path: a bar showing 4 with 3 cards cleared goes to 7.
        bar->SetValue(shown + static_cast<float>(cleared));
        return;
    }
    // A fill still running goes on: this one starts from what the bar shows now.
    engine::TweenBarValue(*tweens, *bar, shown, shown + static_cast<float>(cleared), fillDuration);
}
