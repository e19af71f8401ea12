/*
 * Keeps four marker objects and moves them to the corners of a board's box. EnsureMarkers runs in
 * Awake and again before the markers are placed or handed out, so a caller that comes before Awake
 * still gets them. Points only reads and creates nothing.
 */
#include "game/scene/CameraTargetPoints.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/levels/LevelData.h"

#include <string>

namespace {

glm::vec3 PositionOf(const engine::ObjectHandle& marker) {
    const engine::SceneObject* object = marker.Get();
    // A missing marker reads as the origin, which a caller cannot tell from a marker standing
    // there.
    return object != nullptr ? object->GetTransform().Position() : glm::vec3(0.0f);
}

void Place(const engine::ObjectHandle& marker, glm::vec3 position) {
    if (engine::SceneObject* object = marker.Get()) {
        object->GetTransform().SetPosition(position);
    }
}

} // namespace

void CameraTargetPoints::Awake() {
    EnsureMarkers();
}

void CameraTargetPoints::EnsureMarkers() {
    const auto ensure = [this](engine::ObjectHandle& marker, const char* name) {
        // A marker already set is left alone, so repeated calls make no duplicates.
        if (!marker) {
            marker = GetScene().CreateObject(name, &GetTransform()).Handle();
        }
    };
    ensure(bottomLeft, "BottomLeft");
    ensure(topLeft, "TopLeft");
    ensure(bottomRight, "BottomRight");
    ensure(topRight, "TopRight");
}

void CameraTargetPoints::SetTargetPointPositions(const engine::Bounds& box, const LevelData& levelData) {
    EnsureMarkers();
    // Only the box depths are multiplied by this. For z from -1 to 7 and an offset of 2, an
    // inverted level puts the top markers at -7 and the bottom ones at 1 + 2 = 3.
    const float side = levelData.InvertLevel() ? -1.0f : 1.0f;
    const float offset = levelData.InventoryVerticalOffset();
    const glm::vec3 min = box.min();
    const glm::vec3 max = box.max();
    Place(topLeft, {min.x, 0.0f, max.z * side});
    Place(topRight, {max.x, 0.0f, max.z * side});
    Place(bottomLeft, {min.x, 0.0f, min.z * side + offset});
    Place(bottomRight, {max.x, 0.0f, min.z * side + offset});
}

std::array<glm::vec3, 4> CameraTargetPoints::Points() const {
    return {PositionOf(topLeft), PositionOf(topRight), PositionOf(bottomLeft), PositionOf(bottomRight)};
}

std::array<engine::SceneObject*, 4> CameraTargetPoints::Markers() {
    EnsureMarkers();
    // The order differs from Points, which gives the top pair first.
    return {bottomLeft.Get(), topLeft.Get(), bottomRight.Get(), topRight.Get()};
}
