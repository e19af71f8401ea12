// The four corner markers the camera rig keeps in view: placed for every level around the board
// and the inventory bar below it, so that the whole play area is framed whatever its size.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Handle.h"

#include <array>
#include <glm/vec3.hpp>

class LevelData;

namespace engine {
class SceneObject;
}

class CameraTargetPoints : public engine::Behaviour {
public:
    CameraTargetPoints() = default;

    // The markers. The scene may give its own; each one still missing when the behaviour wakes
    // (or is first used) is made as a child object of this one.
    engine::ObjectHandle bottomLeft;
    engine::ObjectHandle topLeft;
    engine::ObjectHandle bottomRight;
    engine::ObjectHandle topRight;

    // Puts the markers at the corners of the board's box: the top ones at its far end, the
    // bottom ones at its near end moved by the level's InventoryVerticalOffset so that the bar
    // is framed too. An inverted level mirrors the depths of the box (not the offset).
    void SetTargetPointPositions(const engine::Bounds& box, const LevelData& levelData);

    // The marker positions: top-left, top-right, bottom-left, bottom-right.
    std::array<glm::vec3, 4> Points() const;
    // The marker objects in the order of the fields above; nullptr for one that is gone.
    std::array<engine::SceneObject*, 4> Markers();

protected:
    void Awake() override;

private:
    void EnsureMarkers();
};
