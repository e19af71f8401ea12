// One place that holds at most one card. The same behaviour is a cell of the board (made and
// owned by GridManager) and a slot of the inventory bar (made and owned by InventoryManager).
// A cell has a floor tile, a collider that the limit line senses and, while occupied, its card
// as a child object. Cells come from the object pool; every use starts with Initialize, which
// clears whatever the previous use left behind.
//
// A board cell keeps its card registered while the card sits in the bar (the bar registers it
// in a slot as well): the board still counts that card for the front card, gravity and
// BoardCleared.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/board/CellState.h"
#include "game/cards/EntityValue.h"
#include "game/core/Channels.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

class CardSetting;
class CellSetting;
class Item;
class LevelData;

namespace engine {
class Collider;
class Renderer;
} // namespace engine

namespace KV::Grid {

class GridCell final : public engine::Behaviour, public GridCellEvents {
public:
    GridCell() = default;

    // Set in the scene.
    std::string cardTemplate = "Card"; // object pool template of the cell's cards
    engine::Handle<engine::Renderer> renderer;
    engine::Handle<engine::Collider> cellCollider; // none on a bar slot, which the line never senses
    const CellSetting* cellSetting = nullptr;      // the fall into the hole; none: a new record's fall

    // Lane and row on the board; (slot index, 1) for a bar slot; (0, 0) for a new cell.
    glm::ivec2 GridPosition() const { return gridPosition_; }
    CellState State() const { return state_; }
    bool HasEntity() const { return state_ == CellState::Entity; }
    // The level of the last Initialize; nullptr before.
    const LevelData* GetLevelData() const { return levelData_; }

    // Prepares the cell for a use: stops its fall, switches its collider on, returns a card left
    // from the previous use to the pool and rests it at (spacing.x * x, 0, spacing.y * y) of its
    // parent, the depth negated on an inverted level.
    void Initialize(glm::ivec2 position, glm::vec2 spacing, const LevelData& levelData);
    // Makes the cell's card, unless it holds one already (then nothing at all happens). Raises
    // EntitySpawned unless silent; draws the value from the level random source when
    // presetValue is AnyEntityValue; the card then draws its own three placement numbers.
    void SpawnRandomCard(const CardSetting& itemSetting, EntityValue presetValue, bool silentEvent);
    // Registers the card and makes it a child of the cell where it stands; the caller moves it.
    void SetCard(Item* card);
    // The card, when the cell holds one.
    bool GetEntity(Item*& card) const;
    // Forgets the card, returning it to the pool first when despawn is set.
    void ClearEntity(bool despawn);
    // Sends the card off on its match flight, then forgets it.
    void MatchAnimate();
    // Sends the card off on its bomb flight (index staggers the departure), then forgets it.
    void StarMatchAnimate(int index);
    // Slides the cell to a local position in 0.3 seconds; nothing when it is already there.
    void MoveTo(glm::vec3 newPosition);
    // The card reached the limit line: the cell is thrown toward the line and drops out of
    // sight; then the board deals the card's value again at its far end and the cell is hidden.
    void FallInHole();
    // Between reaching the limit line and leaving play: its card goes down with it.
    bool IsFalling() const { return falling_; }
    // Out of play: collider off, card forgotten (returned to the pool when despawn is set), the
    // cell parked far out of sight at (1000, 1000, 1000). It stays in its owner's list.
    void Hide(bool despawn);
    void SetColor(glm::vec4 color);
    // Back to the pool; a card still registered goes along and is released at the next
    // Initialize.
    void DespawnSelf();

    // A cell enumerates as itself alone.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    GridCell* begin() { return this; }
    GridCell* end() { return this + 1; }

    // Leaving for the pool stops the fall and every slide still running, so that a cell taken
    // again for the next board is not carried off by the last board's motions (and a fall
    // cut short by a level ending never deals its card into the next board).
    void OnReturnedToPool() override;

protected:
    void Awake() override;

private:
    void SetColliderEnabled(bool enabled);

    engine::Handle<Item> card_;
    engine::Sequence currentSequence_;
    std::vector<engine::Tween> moves_; // slides that may still run
    glm::ivec2 gridPosition_{0, 0};
    bool falling_ = false;
    CellState state_ = CellState::Empty;
    const LevelData* levelData_ = nullptr;
};

} // namespace KV::Grid
