// The board of a level: cells in lanes (x, 0 to Width - 1) and rows (y, 0 to Height - 1, row 0
// nearest the limit line), each holding at most one card. The cell at (x, y) is the list's
// entry x + y * Width and rests at (x * WidthSpacing, 0, y * HeightSpacing) of the board's root,
// the depth negated on an inverted level.
//
// Building a board deals exactly SpawnQuantityLimit random cells (the rectangle first, then
// whole extra rows, then part of a last row); then the completion adds fill cards so that every
// value Ace to King occurs a whole multiple of InventorySize times, and pads the last row with
// blank cells. Every random choice comes from the level random source, in the order cells and
// cards are made, so one seed always deals one board:
//   random cell -> up to three rolls 1..100 (freeze, rewind, bomb; the first roll at or below
//                  its rate decides), a value MinValue..MaxValue when no roll hit, then the
//                  card's three placement draws;
//   fill card   -> the three placement draws only;   blank cell -> nothing.
// Special cards are never front cards, never count toward a cleared board and are never
// completed into groups. A card in the bar still counts as on the board (its home cell holds it).
//
// The cards, the bar and the level rules talk to the board through its channels (PlaceCard,
// SpawnItem, ApplyGravity, DelayedGravity, ExplodeItems) and LevelController.MatchCompleted,
// which all run a gravity pass or a handler below.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/cards/EntityValue.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <glm/vec2.hpp>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

class CardSetting;
class GridScrolling;
class Item;
class LevelData;
class SettingsLibrary;

namespace KV::Grid {

class GridCell;

class GridManager : public engine::Behaviour, public GridManagerEvents {
public:
    GridManager() = default;

    // Set in the scene.
    std::string gridCellTemplate = "GridCell"; // object pool template of a cell
    engine::Handle<GridScrolling> gridScrolling;
    // Where the level's card settings (its "itemSettings" record) are looked up.
    const SettingsLibrary* settingsLibrary = nullptr;

    int Width() const { return _width; }
    // Grows by one for every row added while building, and when a fallen card opens a new row.
    int Height() const { return _height; }
    // Cells made since the last Initialize: random, special, fill and blank alike.
    int ObjectSpawnedCount() const { return objectSpawnedCount; }
    const LevelData* GetLevelData() const { return _levelData; }
    // The card settings the board deals with; nullptr before a build.
    const CardSetting* ItemSetting() const { return _itemSetting; }

    // Builds the board for a level (see above), starts the scrolling part and runs one gravity
    // pass.
    void Initialize(const LevelData& levelData);
    // Returns every cell to the pool, last first. The cards stay in their cells and are
    // released when a cell is next initialised.
    void DespawnCells();

    bool GetCell(glm::ivec2 position, GridCell*& cell) const;
    bool IsValidPosition(glm::ivec2 position) const;
    int GridPositionToIndex(int x, int y) const;
    // The cells of row y, lanes 0 up; none, with an error, for a row off the board.
    std::optional<std::vector<GridCell*>> GetHorizontal(int y) const;
    // The cells of lane x, rows 0 up; none, with an error, for a lane off the board.
    std::optional<std::vector<GridCell*>> GetVertical(int x) const;
    // The cells in list order.
    auto Cells() const {
        return _cells |
               std::views::transform([](const engine::Handle<GridCell>& cell) { return cell.Get(); });
    }

    // In lane order, the first cell of each lane (from row 0 up) that holds a normal card.
    std::vector<GridCell*> GetFrontCells() const;
    // Of those, the one nearest the limit line in the world (least depth, or greatest on an
    // inverted level); on a tie the lowest lane. nullptr when no normal card is on the board.
    GridCell* GetFrontCell() const;
    // Packs the cards of every lane against the far end of the board, one row spacing apart, in
    // their order; gaps open at the near end. The argument is not used.
    void LineGravity(EntityValue unused);

    // A bar card goes home: into the cell at its grid position, its slot freed, its flight home
    // started. False, with an error, when the board has no cell there.
    bool OnPlaceCard(Item* card);
    // A card fell into the hole: its value is dealt again at the far end of the board.
    void OnSpawnItem(Item* card);
    // A bomb: every card of the value (AnyEntityValue: the front card's) flies off, the bar's
    // first. With no normal card on the board there is no value to take and nothing happens.
    void OnExplodeItems(EntityValue value);
    // No cell holds a normal card; special cards do not count.
    bool BoardCleared() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SpawnGridCell(glm::ivec2 position, glm::vec2 spacing, const CardSetting& itemSetting,
                       EntityValue entityValue, bool spawnEntity);
    void CompleteMatchSpawn(glm::ivec2 position, glm::vec2 spacing);
    // One more row after the last cell's, dealt at random up to the limit, where the completion
    // runs.
    void AddRow(glm::vec2 spacing);
    EntityValue RollSpecialValue() const;
    // A card put back from the bar, or a match that left gaps: one gravity pass either way.
    void OnApplyGravity(EntityValue unused) { LineGravity(unused); }
    void OnMatchCompleted(EntityValue matched) { LineGravity(matched); }
    void OnDelayedGravity(float delay);
    engine::Routine DelayedGravityRoutine(float delay);

    int objectSpawnedCount = 0;
    const LevelData* _levelData = nullptr;
    const CardSetting* _itemSetting = nullptr;
    std::vector<engine::Handle<GridCell>> _cells;
    int _width = 0;
    int _height = 0;

    Subscriptions _subscriptions;
};

} // namespace KV::Grid
