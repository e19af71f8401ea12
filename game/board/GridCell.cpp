/*
 * Takes a pooled cell through one use: it is placed, given a card, slid, dropped at the limit line
 * or emptied, and returned. state_ and card_ describe the card together, so code that registers or
 * forgets a card changes both. Initialize must come before SpawnRandomCard, which reads the value
 * range and card offsets from the level stored there. Slides and falls run as tweens, whose
 * handles are kept so that leaving for the pool can stop them.
 */
#include "game/board/GridCell.h"

#include "engine/media/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/CellSetting.h"
#include "game/cards/Item.h"
#include "game/core/RandomManager.h"
#include "game/levels/LevelData.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace KV::Grid {

namespace {

// Where a parked cell waits, out of sight and out of play.
constexpr glm::vec3 hiddenPosition{1000.0f, 1000.0f, 1000.0f};
// A slide to a place closer than this (squared distance) is no slide at all.
constexpr float samePlace = 1e-10f;
constexpr float slideTime = 0.3f; // seconds

// The fall of a cell whose scene gave it no settings: that of a new record.
const CellSetting& DefaultCellSetting() {
    // Built on the first call and shared by the cells without settings; its throw of 0.3 seconds
    // and fall of 2 seconds make a drop of 2.3 seconds.
    static const CellSetting defaults;
    return defaults;
}

} // namespace

void GridCell::Awake() {
    // Only the renderer is required: SetColor dereferences it directly, while the collider is
    // tested before use and a null cellSetting has a default.
    engine::RequireWiring(*this, {{"renderer", renderer}});
}

void GridCell::SetColliderEnabled(bool enabled) {
    if (engine::Collider* collider = cellCollider.Get()) {
        collider->SetEnabled(enabled);
    }
}

void GridCell::Initialize(glm::ivec2 position, glm::vec2 spacing, const LevelData& levelData) {
    // Stopped before anything is reset, because the completion of an old fall would raise
    // SpawnItem and hide the cell in the middle of its new use.
    currentSequence_.Kill();
    falling_ = false;
    SetColliderEnabled(true);
    levelData_ = &levelData;
    state_ = CellState::Empty;
    ClearEntity(true);
    gridPosition_ = position;
    // With spacing (2, 3), position (1, 4) rests at (2, 0, 12), or at (2, 0, -12) on an inverted
    // level.
    glm::vec3 local{spacing.x * static_cast<float>(position.x), 0.0f,
                    spacing.y * static_cast<float>(position.y)};
    if (levelData.InvertLevel()) {
        local.z = -local.z;
    }
    GetTransform().SetLocalPosition(local);
}

void GridCell::SpawnRandomCard(const CardSetting& itemSetting, EntityValue presetValue, bool silentEvent) {
    if (HasEntity()) {
        return;
    }
    if (levelData_ == nullptr) {
        engine::Log::Error("Cell '{0}' was asked for a card before it was given a level.", Object().Name());
        return;
    }
    if (!silentEvent) {
        EntitySpawned.Raise();
    }
    // The card starts at the cell's own place, square to it; Item::Initialize then puts it at its
    // dealt offset and turn.
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    engine::SceneObject* object = pool != nullptr ? pool->Take(cardTemplate, &GetTransform()) : nullptr;
    if (object == nullptr) {
        engine::Log::Error("Cell '{0}' could not take a card from the pool.", Object().Name());
        return;
    }
    Item* item = object->GetComponent<Item>();
    if (item == nullptr) {
        engine::Log::Error("Template '{0}' of cell '{1}' makes no card.", cardTemplate, Object().Name());
        // The object was already taken, and without a card component the cell cannot register it,
        // so it goes straight back.
        pool->Return(*object);
        return;
    }
    SetCard(item);
    state_ = CellState::Entity;
    EntityValue value = presetValue;
    if (value == AnyEntityValue) {
        SubtractiveRandom* rng = KV::RandomManager::RNG();
        if (rng == nullptr) {
            engine::Log::Error("Cell '{0}' has no level random source to draw a card value from.",
                               Object().Name());
            // The card still gets a value the level allows, its lowest.
            value = levelData_->MinValue();
        } else {
            value = static_cast<EntityValue>(
                rng->NextInRange(static_cast<std::int32_t>(levelData_->MinValue()),
                                 static_cast<std::int32_t>(levelData_->MaxValue()) + 1));
        }
    }
    item->Initialize(value, levelData_->PositionOffset(), levelData_->RotationOffset(), itemSetting, *this);
}

void GridCell::SetCard(Item* card) {
    if (card == nullptr) {
        // The braces belong to the message: it names no cell.
        engine::Log::Error("Cannot set null as new entity to Cell '{name}'");
        return;
    }
    card_ = card->Object().GetHandle(card);
    card->GetTransform().SetParent(&GetTransform(), true);
    state_ = CellState::Entity;
}

bool GridCell::GetEntity(Item*& card) const {
    // A handle that no longer resolves counts as no card, even while state_ still says Entity; the
    // caller's pointer is then null.
    card = HasEntity() ? card_.Get() : nullptr;
    return card != nullptr;
}

void GridCell::ClearEntity(bool despawn) {
    if (despawn) {
        // The card is despawned while the handle still leads to it; the reset below would lose it.
        if (Item* card = card_.Get()) {
            card->DespawnSelf();
        }
    }
    card_ = {};
    state_ = CellState::Empty;
}

void GridCell::MatchAnimate() {
    // The cell lets go at once and counts as empty while the card is still in flight.
    if (Item* card = card_.Get()) {
        card->MatchTo();
    }
    card_ = {};
    state_ = CellState::Empty;
}

void GridCell::StarMatchAnimate(int index) {
    if (Item* card = card_.Get()) {
        card->StarMatch(index);
    }
    card_ = {};
    state_ = CellState::Empty;
}

void GridCell::MoveTo(glm::vec3 newPosition) {
    // Squared lengths are compared, which saves a root: 1e-10 stands for a distance of 0.00001
    // units.
    const glm::vec3 offset = GetTransform().LocalPosition() - newPosition;
    if (glm::dot(offset, offset) < samePlace) {
        return;
    }
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        GetTransform().SetLocalPosition(newPosition);
        return;
    }
    // Finished slides are dropped here, so the list does not grow with every gravity pass.
    std::erase_if(moves_, [](const engine::Tween& move) { return !move.IsActive(); });
    moves_.push_back(tweens->LocalMove(Object(), newPosition, slideTime));
}

void GridCell::FallInHole() {
    // Off first, so that the limit line does not sense the same cell again during its fall.
    SetColliderEnabled(false);
    falling_ = true;
    // The card goes down with the cell: nobody can tap it into the bar on the way.
    if (Item* falling = card_.Get()) {
        if (engine::SphereCollider* volume = falling->entityCollider.Get()) {
            volume->SetEnabled(false);
        }
    }
    auto* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        return;
    }
    const CellSetting& setting = cellSetting != nullptr ? *cellSetting : DefaultCellSetting();
    // The line lies toward lower z, or toward higher z on an inverted level: from z = 5 a throw of
    // 1 ends at 4, or at 6 when inverted.
    const bool inverted = levelData_ != nullptr && levelData_->InvertLevel();
    // Toward the limit line first, then down out of sight.
    const float throwDepth =
        GetTransform().LocalPosition().z + setting.ThrowDistance() * (inverted ? 1.0f : -1.0f);
    currentSequence_.Kill();
    currentSequence_ = tweens->CreateSequence();
    // The second leg ends at local height -FallDistance itself, whatever the height it starts
    // from; from the resting height 0 that is a drop of the full distance.
    currentSequence_.Append(tweens->LocalMoveAxis(Object(), engine::Axis::Z, throwDepth, setting.ThrowTime()))
        .Append(tweens->LocalMoveAxis(Object(), engine::Axis::Y, -setting.FallDistance(), setting.FallTime()))
        .OnComplete([this] {
            // The card must still be registered when SpawnItem is raised: the board reads its
            // value, and this cell does not pass for a free place. Hide then releases it. If the
            // card was matched during the fall, nothing is dealt again.
            if (Item* card = card_.Get()) {
                GridManagerEvents::SpawnItem.Raise(card);
            }
            Hide(true);
        });
}

void GridCell::Hide(bool despawn) {
    // The cell keeps its grid position, so lookups by lane and row still find it, now empty.
    SetColliderEnabled(false);
    ClearEntity(despawn);
    GetTransform().SetPosition(hiddenPosition);
}

void GridCell::SetColor(glm::vec4 color) {
    renderer->SetColor(color);
}

void GridCell::DespawnSelf() {
    if (engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>()) {
        pool->Return(Object());
    }
}

void GridCell::OnReturnedToPool() {
    currentSequence_.Kill();
    for (engine::Tween& move : moves_) {
        move.Kill();
    }
    moves_.clear();
}

} // namespace KV::Grid
