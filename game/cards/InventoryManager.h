// The inventory bar: a row of slots in front of the board. A tapped board card flies into the
// first free slot; every time any card lands (in a slot, or back home), the bar looks at its
// cards, sorted by value:
//   - not all of one value: the camera shakes and every bar card flies home at once;
//   - all of one value, the bar full, and the card that just landed is the one in the last
//     slot: a match, every bar card flies away and LevelController.MatchCompleted is raised;
//   - otherwise nothing happens.
// A bomb takes every bar card of its value along (the bar goes first, then the board).
//
// The slots are GridCell objects from the object pool, children of the container, which is
// moved sideways to centre the row; the base piece (ponton) is stretched to the board's width.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/cards/EntityValue.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <ranges>
#include <string>
#include <vector>

class Item;
class LevelData;

namespace KV::Grid {

class GridCell;

class InventoryManager : public engine::Behaviour, public InventoryManagerEvents {
public:
    InventoryManager() = default;

    // Set in the scene.
    std::string InventorySlotTemplate = "InventorySlot"; // object pool template of a slot
    engine::ObjectHandle inventoryCellsContainer;        // parent of the slots
    engine::ObjectHandle pontonObject;                   // the base piece under the slots

    // Number of slots: the level's InventorySize.
    int Width() const { return _width; }
    const LevelData* GetLevelData() const { return _levelData; }
    // The slots, left to right.
    auto Cells() const {
        return _cells |
               std::views::transform([](const engine::Handle<GridCell>& slot) { return slot.Get(); });
    }

    // Rebuilds the bar for a level (cards still in it are sent home first) and places it in
    // front of the board, centred on the lanes.
    void Initialize(const LevelData& levelData);
    // Sends every bar card home without a shake, then returns the slots to the pool, last first.
    void DespawnCells();
    void SpawnCells();
    // The cards of the occupied slots, in slot order.
    std::vector<Item*> GetCards() const;

    // The match rule, run whenever a card lands.
    void OnCheckMatch(Item* itemCalling);
    // True when every card has the value of the first one; a Bomb in last place counts as any
    // value. The cards are sorted by value.
    static bool matchIdenticalValue(const std::vector<Item*>& cards);
    // Alternative rules that nothing selects: one colour; consecutive values.
    static bool matchIdenticalColor(const std::vector<Item*>& cards);
    static bool matchSuite(const std::vector<Item*>& cards);
    // Praise, every bar card off on its match flight, then MatchCompleted with `value`.
    // bonusEffect gets the highest value and is not used.
    void DoMatch(EntityValue value, EntityValue bonusEffect);
    // Every bar card home, in slot order; with a camera shake (2, 1, 0.1) when asked.
    void EmptyInventory(bool shake);
    // The bar's share of a bomb: its cards of `value` fly off, staggered in slot order; then
    // LevelController.ManyDestroyed with how many left, possibly 0.
    void OnExplodeItems(EntityValue value);
    // Puts the card into the first free slot and starts its flight there; false when full.
    bool OnAddCard(Item* card);
    // The slot holding the card lets go of it; the card itself is not touched.
    void OnRemoveCard(Item* card);
    // The camera framed a new level; the bar has nothing to do then.
    void OnCameraPlaced();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const LevelData* _levelData = nullptr;
    std::vector<engine::Handle<GridCell>> _cells;
    int _width = 0;

    Subscriptions _subscriptions;
};

} // namespace KV::Grid
