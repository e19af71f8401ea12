// A row of stars showing how many stars a level earned: the first ones lit, the rest unlit.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

#include <vector>

class UIStar;

class UIStarsView : public engine::Behaviour {
public:
    UIStarsView() = default;

    // Set in the scene: the stars in display order.
    std::vector<engine::Handle<UIStar>> starControllers;

    // Star i (from 0) is lit exactly when i < starCount; every star shows.
    void UpdateStars(int starCount);
    // No star shows, lit or not.
    void Hide();

protected:
    void Awake() override;
};
