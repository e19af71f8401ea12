#include "game/board/LimitWall.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/board/GridCell.h"
#include "game/cards/Item.h"
#include "game/levels/LevelData.h"

#include <cmath>

void LimitWall::Awake() {
    engine::RequireWiring(*this, {{"conveyorAnchorPoint", conveyorAnchorPoint}});
}

void LimitWall::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &LimitWall::OnLoadLevelData);
}

void LimitWall::OnDisable() {
    subscriptions_.RemoveAll();
}

void LimitWall::OnLoadLevelData(const LevelData* levelData) {
    if (levelData == nullptr) {
        return;
    }
    disabled = false;
    const float lanesWidth = levelData->WidthSpacing() * static_cast<float>(levelData->Width() - 1);
    engine::Transform& wall = GetTransform();
    glm::vec3 scale = wall.LocalScale();
    // From the first lane to the last, and one unit more on each side.
    scale.x = lanesWidth + 2.0f;
    wall.SetLocalScale(scale);
    wall.SetPosition({lanesWidth * 0.5f, -4.0f, 0.0f});
    // The line senses a cell once it has crossed it: the volume lies on the hole's side, toward
    // -z on a normal level and +z on an inverted one, so a board that stands with its first row
    // on the line loses nothing.
    if (auto* volume = Object().GetComponent<engine::BoxCollider>()) {
        glm::vec3 center = volume->Center();
        center.z = levelData->InvertLevel() ? std::abs(center.z) : -std::abs(center.z);
        volume->SetCenter(center);
    }

    engine::Transform& end = conveyorAnchorPoint->GetTransform();
    glm::vec3 position = end.Position();
    position.x = lanesWidth * 0.5f;
    end.SetPosition(position);
    end.SetEulerAngles(levelData->InvertLevel() ? glm::vec3(0.0f) : glm::vec3(0.0f, 180.0f, 0.0f));
}

void LimitWall::OnTriggerEnter(engine::Component& other) {
    if (disabled) {
        return;
    }
    auto* cell = other.Object().GetComponent<KV::Grid::GridCell>();
    if (cell == nullptr) {
        return; // a card's own volume, or anything else that is not a cell
    }
    Item* card = nullptr;
    if (cell->GetEntity(card) && !card->inInventory) {
        if (IsNormalValue(card->Value())) {
            StartRoutine(Pause());
            CardOutOfBound.Raise();
        }
        // Special cards fall too, and come back at the far end, but cost nothing.
        cell->FallInHole();
        return;
    }
    // An empty cell, or one whose card waits in the bar: out of play, the card left where it is.
    cell->Hide(false);
}

engine::Routine LimitWall::Pause() {
    disabled = true;
    co_await engine::WaitSeconds{pauseTime};
    disabled = false;
}
