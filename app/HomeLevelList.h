// The levels tab of the home screen, built in code: the scrolling list of levels (last level at
// the top), each cell with its background, the highlight of the selected cell, a padlock or the
// level number, and a row of three stars; and under the list the play button, "Play level N".
//
// It is built under a parent whose rectangle is the levels tab: the screen above the tab bar.
// The list leaves the top of the tab free for the coin counter and the daily-puzzle button, and
// the play button sits at the bottom of the tab, just above the tab bar (in a wide window, beside
// the list, which then takes the tab's whole height). The cell views are made
// by the list from its own cell template (not the object pool).
#pragma once

#include "engine/scene/Handle.h"

#include <string_view>

class ButtonWithText;
class HomeLevelSelector;
class LevelDataContainer;

namespace engine {
class RecyclingList;
class Scene;
class Transform;
} // namespace engine

struct HomeLevelList {
    // Along the list, units of the portrait reference.
    static constexpr float cellLength = 300.0f;
    static constexpr float topMargin = 340.0f;    // room for the coin counter, the daily puzzle and its streak
    static constexpr float bottomMargin = 260.0f; // room for the play button
    static constexpr float playButtonBottom = 40.0f;
    // In a tab at least this wide (a landscape window) the list takes the whole height and the
    // play button stands beside it, each this far from the middle.
    static constexpr float wideFrom = 2400.0f;
    static constexpr float wideShift = 360.0f;
    static constexpr float wideColumn = 680.0f; // the list's width there

    engine::Handle<HomeLevelSelector> selector;
    engine::Handle<engine::RecyclingList> list;
    engine::Handle<ButtonWithText> playButton;
};

// Builds the levels tab under `parent` for `levels` (the level loader's main list) and activates
// it; the selector fills the list before the next frame. The scene needs the interface and tween
// systems.
HomeLevelList BuildHomeLevelList(engine::Scene& scene, engine::Transform& parent,
                                 const LevelDataContainer& levels);
