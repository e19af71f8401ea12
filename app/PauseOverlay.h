// The pause page and the controller that shows it, as the game scene assembles them. The page lies
// over every other page (build it last under the interface root) and waits inactive until the
// game pauses: a veil dims the board and takes every touch off it (a tap on the veil resumes),
// and a panel in the middle says "Paused" over a large Resume button, with Restart and Home
// below it. Restart and Home carry the in-game buttons' own behaviours, so they do exactly what
// the restart and go-home buttons of the in-game page do; the pause ends with the level load or
// the change of page they bring.
//
// Layout, in units of the 1080 x 1920 portrait reference: the panel is 820 x 1000 at the middle
// of the screen, so it fits portrait and landscape windows alike; the Resume button is 300 units
// square, Restart and Home 180, the size of the end screens' buttons.
#pragma once

#include "engine/scene/Handle.h"

class LevelController;
class PauseController;

namespace engine {
class Scene;
class SceneObject;
class Transform;
} // namespace engine

struct PauseOverlay {
    engine::Handle<PauseController> controller;
    engine::ObjectHandle page; // active only while paused
    engine::ObjectHandle veil; // resumes when tapped
    engine::ObjectHandle resume;
    engine::ObjectHandle restart;
    engine::ObjectHandle home;
};

// The pause page under `interfaceRoot` (an element under a drawing surface), inactive, and the
// controller at the scene's root, active, reading the level's outcome from `rules`.
PauseOverlay BuildPauseOverlay(engine::Scene& scene, engine::Transform& interfaceRoot,
                               LevelController& rules);
