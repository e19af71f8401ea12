// A small scene that shows what the window frontend draws before the game scene exists: a
// camera over a scrolling belt with lane stripes, a few card slabs with faces made from the
// font, a plain red slab, a coin, a sphere, a wall, frost over one card, a looping sparkle, a
// trail circling over the belt, and an interface with a title, a bar and a button that counts
// its clicks.
#pragma once

#include "engine/scene/Scene.h"

#include <glm/vec3.hpp>
#include <memory>

namespace engine {
class Camera;
class InputSystem;
class SceneObject;
class Text;
class UiSystem;
} // namespace engine

namespace frontend {

class MeshLibrary;
class PictureLibrary;

struct DemoScene {
    engine::Scene scene;
    engine::InputSystem* input = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* redSlab = nullptr; // a plain slab in the demo's red
    engine::SceneObject* button = nullptr;  // the "Play" button (its image is on this object)
    engine::Text* clicksLabel = nullptr;    // counts the button's clicks
    int clicks = 0;
};

// The slab colour of the plain red slab.
inline constexpr glm::vec3 demoRed{0.86f, 0.16f, 0.16f};
// The button's colour.
inline constexpr glm::vec3 demoButtonBlue{0.20f, 0.47f, 0.95f};

// The card faces the demo's slabs show ("demo-card-A", "demo-card-7" and "demo-card-Q") and
// its belt, a plane that repeats the belt picture along its length ("demo-belt").
void RegisterDemoAssets(PictureLibrary& pictures, MeshLibrary& meshes);
std::unique_ptr<DemoScene> BuildDemoScene();

} // namespace frontend
