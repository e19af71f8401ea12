/*
 * Builds the board from level data, keeps its cells and answers the game's events about them.
 * Initialize lays cells row by row into _cells, makes up incomplete groups of equal cards at the
 * spawn limit, then starts the scrolling and runs a first gravity pass. _cells, _width and _height
 * must stay in step, because lookups turn a lane and row into a list index. Gravity moves only
 * transforms: grid positions and list order stay as built, so lane walks go by row number while
 * the nearest card is judged by its actual depth.
 */
#include "game/board/GridManager.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/board/GridCell.h"
#include "game/board/GridScrolling.h"
#include "game/cards/CardSetting.h"
#include "game/cards/Item.h"
#include "game/cards/SettingsLibrary.h"
#include "game/core/RandomManager.h"
#include "game/levels/LevelData.h"

#include <array>
#include <cstddef>
#include <fmt/core.h>

namespace KV::Grid {

namespace {

// A grid position as the board's messages write it: (3, 12).
std::string PositionText(glm::ivec2 position) {
    return fmt::format("({}, {})", position.x, position.y);
}

bool HoldsNormalCard(const GridCell& cell) {
    Item* card = nullptr;
    // An empty cell gives false, just as one with a special card does.
    return cell.GetEntity(card) && IsNormalValue(card->Value());
}

bool HoldsValue(const GridCell& cell, EntityValue value) {
    Item* card = nullptr;
    return cell.GetEntity(card) && card->Value() == value;
}

} // namespace

void GridManager::Awake() {
    // Initialize dereferences both without a test of its own.
    engine::RequireWiring(*this, {{"gridScrolling", gridScrolling}, {"settingsLibrary", settingsLibrary}});
}

void GridManager::OnEnable() {
    // OnDisable drops these again, so enabling the board a second time does not run a handler
    // twice for one event.
    _subscriptions.Add(PlaceCard, this, &GridManager::OnPlaceCard);
    _subscriptions.Add(SpawnItem, this, &GridManager::OnSpawnItem);
    _subscriptions.Add(ExplodeItems, this, &GridManager::OnExplodeItems);
    _subscriptions.Add(ApplyGravity, this, &GridManager::OnApplyGravity);
    _subscriptions.Add(LevelControllerEvents::MatchCompleted, this, &GridManager::OnMatchCompleted);
    _subscriptions.Add(DelayedGravity, this, &GridManager::OnDelayedGravity);
}

void GridManager::OnDisable() {
    _subscriptions.RemoveAll();
}

void GridManager::Initialize(const LevelData& levelData) {
    // Counts the cells laid, blank and failed ones included, not the cards; this is what the limit
    // is compared with.
    objectSpawnedCount = 0;
    GetTransform().SetPosition(glm::vec3(0.0f));
    _levelData = &levelData;
    _width = levelData.Width();
    _height = levelData.Height();
    // Done before the settings lookup, so a level whose card settings are not found leaves an
    // empty board, not the previous one.
    DespawnCells();

    _itemSetting = settingsLibrary->FindCardSetting(levelData.ItemSettingsName());
    if (_itemSetting == nullptr) {
        engine::Log::Error("The board finds no card settings '{0}' for {1}; no board is dealt.",
                           levelData.ItemSettingsName(), levelData.Name());
        return;
    }
    const glm::vec2 spacing{levelData.WidthSpacing(), levelData.HeightSpacing()};
    const int limit = levelData.SpawnQuantityLimit();

    // The rectangle; the sizes are read again at every step.
    bool done = false;
    for (int y = 0; !done && y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // The completion lays at least one cell, which takes the count past the limit and so
            // ends both loops. With 4 lanes and a limit of 14, it starts at (2, 3).
            if (objectSpawnedCount == limit) {
                CompleteMatchSpawn({x, y}, spacing);
            }
            if (objectSpawnedCount >= limit) {
                done = true;
                break;
            }
            SpawnGridCell({x, y}, spacing, *_itemSetting, AnyEntityValue, true);
        }
    }
    // Whole rows more until the limit is reached and the completion has run.
    while (!done && objectSpawnedCount <= limit && !_cells.empty()) {
        // The loop also runs when the count equals the limit, because the completion is then still
        // due: 4 lanes by 5 rows with a limit of 20 leave the rectangle at 20, and the next row
        // completes in its first lane and takes the count past 20.
        AddRow(spacing);
    }

    gridScrolling->Initialize(levelData);
    GridScrollingEvents::SetScroll.Raise(levelData.ScrollGrid());
    // The completion can leave blank cells in the far rows; this pass closes such gaps, now that
    // the final height is known. The value passed is ignored.
    LineGravity(EntityValue::Ace);
}

void GridManager::AddRow(glm::vec2 spacing) {
    // Needs a cell in the list to continue from, which the caller checks.
    const int row = _cells.back()->GridPosition().y + 1;
    // The row counts even when the limit is met in its first lane, because the completion then
    // fills it.
    ++_height;
    const int limit = _levelData->SpawnQuantityLimit();
    for (int x = 0; x < _width; ++x) {
        if (objectSpawnedCount == limit) {
            CompleteMatchSpawn({x, row}, spacing);
        }
        if (objectSpawnedCount >= limit) {
            return;
        }
        SpawnGridCell({x, row}, spacing, *_itemSetting, AnyEntityValue, true);
    }
}

EntityValue GridManager::RollSpecialValue() const {
    // Each rate is compared with a fresh draw that starts at 1, so a rate of 25 is met by the
    // draws 1 to 25 and a rate of 0 by none. A Freeze uses up one number, a miss of all three uses
    // three. Card values come from the same source, so changing the order or number of draws
    // changes the cards dealt afterwards.
    SubtractiveRandom* rng = KV::RandomManager::RNG();
    if (rng == nullptr) {
        engine::Log::Error("The board has no level random source to deal from.");
        return AnyEntityValue;
    }
    // Tried in this order, each only for the cells the earlier kinds missed.
    if (_levelData->FreezeRate() >= static_cast<float>(rng->NextInRange(1, 101))) {
        return EntityValue::Freeze;
    }
    if (_levelData->RewindRate() >= static_cast<float>(rng->NextInRange(1, 101))) {
        return EntityValue::Rewind;
    }
    if (_levelData->BombRate() >= static_cast<float>(rng->NextInRange(1, 101))) {
        return EntityValue::Bomb;
    }
    // Passed on to the cell, this makes it draw a value from the level's own range.
    return AnyEntityValue;
}

void GridManager::SpawnGridCell(glm::ivec2 position, glm::vec2 spacing, const CardSetting& itemSetting,
                                EntityValue entityValue, bool spawnEntity) {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    engine::SceneObject* object = pool != nullptr ? pool->Take(gridCellTemplate, &GetTransform()) : nullptr;
    GridCell* cell = object != nullptr ? object->GetComponent<GridCell>() : nullptr;
    if (cell == nullptr) {
        engine::Log::Error("Template '{0}' makes no board cell; the cell at {1} is left out.",
                           gridCellTemplate, PositionText(position));
        // The template gave an object without a cell behaviour; the board will not list it, so it
        // is returned now.
        if (object != nullptr) {
            pool->Return(*object);
        }
        ++objectSpawnedCount; // the build still comes to its end
        return;
    }
    // Gives the cell its level and place, without which it refuses to make a card.
    cell->Initialize(position, spacing, *_levelData);
    if (spawnEntity) {
        EntityValue value = entityValue;
        // A fixed value skips the roll, so cards that complete a group and cards dealt again keep
        // exactly the value asked for.
        if (value == AnyEntityValue) {
            value = RollSpecialValue();
        }
        // A special card does not add to the completion bar's goal.
        cell->SpawnRandomCard(itemSetting, value, IsSpecialValue(value));
    }
    // Appended in call order: callers must lay cells lane by lane and row by row for the index
    // arithmetic to find them.
    _cells.push_back(object->GetHandle(cell));
    ++objectSpawnedCount;
}

void GridManager::CompleteMatchSpawn(glm::ivec2 position, glm::vec2 spacing) {
    int x = position.x;
    int y = position.y;
    const int groupSize = _levelData->InventorySize();
    // How many cards of each value the board holds, counted in one pass before any is added.
    constexpr int ace = static_cast<int>(EntityValue::Ace);
    constexpr int king = static_cast<int>(EntityValue::King);
    std::array<int, king - ace + 1> counts{};
    for (const engine::Handle<GridCell>& handle : _cells) {
        Item* card = nullptr;
        if (const GridCell* cell = handle.Get(); cell != nullptr && cell->GetEntity(card)) {
            const int v = static_cast<int>(card->Value());
            // Only Ace to King are made up to whole groups; the test also keeps the array index in
            // range.
            if (v >= ace && v <= king) {
                ++counts[static_cast<std::size_t>(v - ace)];
            }
        }
    }
    // The test of groupSize keeps a level with no bar slots from dividing by zero below; it then
    // gets only the blank cells.
    for (int v = ace; groupSize > 0 && v <= king; ++v) {
        const auto value = static_cast<EntityValue>(v);
        const int count = counts[static_cast<std::size_t>(v - ace)];
        // With groups of 3, seven cards of a value leave 1 over and get 2 more, making nine. Six
        // get none, and neither does a value the board does not hold.
        const int remainder = count % groupSize;
        if (remainder == 0) {
            continue;
        }
        for (int i = 0; i < groupSize - remainder; ++i) {
            SpawnGridCell({x, y}, spacing, *_itemSetting, value, true);
            ++x;
            // The row is full, so go on in the first lane of the next. If that was the last card
            // needed, x stays 0 and the loop below lays the new row blank, so the added height has
            // its cells.
            if (x == _width) {
                x = 0;
                ++y;
                ++_height;
            }
        }
    }
    // Blank cells to the end of the row keep the list a whole rectangle.
    for (; x < _width; ++x) {
        SpawnGridCell({x, y}, spacing, *_itemSetting, AnyEntityValue, false);
    }
}

void GridManager::DespawnCells() {
    for (std::size_t i = _cells.size(); i-- > 0;) {
        // A handle whose cell is gone is passed over; the list is emptied either way.
        if (GridCell* cell = _cells[i].Get()) {
            cell->DespawnSelf();
        }
    }
    _cells.clear();
}

bool GridManager::IsValidPosition(glm::ivec2 position) const {
    return position.x >= 0 && position.x < _width && position.y >= 0 && position.y < _height;
}

int GridManager::GridPositionToIndex(int x, int y) const {
    // Row by row: on 5 lanes, lane 3 of row 2 is index 13.
    return x + y * _width;
}

bool GridManager::GetCell(glm::ivec2 position, GridCell*& cell) const {
    cell = nullptr;
    // The range test must come before the index: on 5 lanes (-1, 2) would give 9, which is the
    // cell at (4, 1).
    if (!IsValidPosition(position)) {
        return false;
    }
    const auto index = static_cast<std::size_t>(GridPositionToIndex(position.x, position.y));
    // A valid position can lie past the end of the list, when the limit was reached before the
    // authored height was filled; the answer is then no cell.
    if (index < _cells.size()) {
        cell = _cells[index].Get();
    }
    return cell != nullptr;
}

std::optional<std::vector<GridCell*>> GridManager::GetHorizontal(int y) const {
    // The row comes back whole or not at all: one cell that cannot be found gives nullopt instead
    // of a shorter list. Blank cells are included.
    if (y < 0 || y >= _height) {
        engine::Log::Error("Y value {0} is not valid.", y);
        return std::nullopt;
    }
    std::vector<GridCell*> row;
    for (int x = 0; x < _width; ++x) {
        GridCell* cell = nullptr;
        if (!GetCell({x, y}, cell)) {
            engine::Log::Error("Couldn't get Cell at position {0}", PositionText({x, y}));
            return std::nullopt;
        }
        row.push_back(cell);
    }
    return row;
}

std::optional<std::vector<GridCell*>> GridManager::GetVertical(int x) const {
    // As with a row, a gap anywhere in the lane gives nullopt, so a caller can take the list index
    // as the row number.
    if (x < 0 || x >= _width) {
        engine::Log::Error("X value {0} is not valid.", x);
        return std::nullopt;
    }
    std::vector<GridCell*> lane;
    for (int y = 0; y < _height; ++y) {
        GridCell* cell = nullptr;
        if (!GetCell({x, y}, cell)) {
            engine::Log::Error("Couldn't get Cell at position {0}", PositionText({x, y}));
            return std::nullopt;
        }
        lane.push_back(cell);
    }
    return lane;
}

namespace {

// Calls visit(cell) for the first cell of each lane, in lane order, that holds a normal card.
// Walks the board in place, so the per-frame front-card lookup makes no list.
template <typename Visit> void VisitFrontCells(const GridManager& grid, Visit&& visit) {
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            GridCell* cell = nullptr;
            // Special cards are passed over, so a lane that holds nothing else gives no front
            // cell. Gravity keeps the order within a lane, so the lowest row number is still the
            // card nearest the line.
            if (grid.GetCell({x, y}, cell) && HoldsNormalCard(*cell)) {
                visit(cell);
                break;
            }
        }
    }
}

} // namespace

std::vector<GridCell*> GridManager::GetFrontCells() const {
    std::vector<GridCell*> front;
    VisitFrontCells(*this, [&front](GridCell* cell) { front.push_back(cell); });
    return front;
}

GridCell* GridManager::GetFrontCell() const {
    // On an inverted level the depths are negated, so the nearest card has the largest z instead
    // of the smallest.
    const bool inverted = _levelData != nullptr && _levelData->InvertLevel();
    GridCell* nearest = nullptr;
    float nearestDepth = 0.0f;
    VisitFrontCells(*this, [&](GridCell* cell) {
        const float depth = cell->GetTransform().Position().z;
        // The comparison is strict, so at equal depth the lower lane wins: depths 4, 2 and 2 give
        // lane 1, counting from 0.
        if (nearest == nullptr || (inverted ? depth > nearestDepth : depth < nearestDepth)) {
            nearest = cell;
            nearestDepth = depth;
        }
    });
    return nearest;
}

void GridManager::LineGravity(EntityValue /*unused*/) {
    // A gravity event can arrive before the first level is set.
    if (_levelData == nullptr) {
        return;
    }
    const bool inverted = _levelData->InvertLevel();
    const float rowSpacing = _levelData->HeightSpacing();
    const float laneSpacing = _levelData->WidthSpacing();
    for (int x = 0; x < _width; ++x) {
        // From the farthest row's depth, one row nearer the line for every card.
        float depth = rowSpacing * static_cast<float>(_height - 1) * (inverted ? -1.0f : 1.0f);
        // Cards pack toward the far end. With 5 rows spaced 2 apart the depth starts at 8, so
        // cards in rows 4, 2 and 0 go to 8, 6 and 4, or to -8, -6 and -4 when inverted. Blank
        // cells take no depth and are not moved.
        for (int y = _height - 1; y >= 0; --y) {
            GridCell* cell = nullptr;
            if (GetCell({x, y}, cell) && cell->HasEntity()) {
                cell->MoveTo({static_cast<float>(x) * laneSpacing, 0.0f, depth});
                depth += inverted ? rowSpacing : -rowSpacing;
            }
        }
    }
}

bool GridManager::OnPlaceCard(Item* card) {
    if (card == nullptr) {
        return false;
    }
    GridCell* cell = nullptr;
    // The card names its own place on the board, and the lookup rejects one outside it before
    // anything is changed.
    if (!GetCell(card->GridPosition(), cell)) {
        engine::Log::Error("OnPlace Couldn't get Cell at position {0}", PositionText(card->GridPosition()));
        return false;
    }
    // The card becomes a child of its cell first, then the bar is told to let go, and only then is
    // it sent to the zero offset.
    cell->SetCard(card);
    InventoryManagerEvents::RemoveCard.Raise(card);
    card->MoveTo(glm::vec3(0.0f), false);
    return true;
}

void GridManager::OnSpawnItem(Item* card) {
    if (card == nullptr || _levelData == nullptr || _itemSetting == nullptr || _cells.empty()) {
        return;
    }
    // Read now, because the falling cell that raises the event releases its card right afterwards.
    const EntityValue value = card->Value();
    const float rowSpacing = _levelData->HeightSpacing();
    // A free place in the farthest row: the card appears one row further out and the next
    // gravity pass slides it in.
    for (int x = 0; x < _width; ++x) {
        GridCell* cell = nullptr;
        if (GetCell({x, _height - 1}, cell) && !cell->HasEntity()) {
            cell->SpawnRandomCard(*_itemSetting, value, true);
            glm::vec3 position = cell->GetTransform().Position();
            // Further out means away from the limit line: with rows 3 apart, a cell at z = 12 goes
            // to 15, and one at -12 on an inverted level to -15.
            position.z += _levelData->InvertLevel() ? -rowSpacing : rowSpacing;
            cell->GetTransform().SetPosition(position);
            return;
        }
    }
    // The farthest row is full: a new row, the card in its first lane.
    const glm::vec2 spacing{_levelData->WidthSpacing(), rowSpacing};
    // Follows the last cell laid; the new row goes to the end of the list, so the indices of the
    // older cells do not change.
    const int row = _cells.back()->GridPosition().y + 1;
    ++_height;
    SpawnGridCell({0, row}, spacing, *_itemSetting, value, true);
    // The other lanes get blank cells, because a row with one cell would shift the index of every
    // later row. They also serve as the free places for the next cards dealt again.
    for (int x = 1; x < _width; ++x) {
        SpawnGridCell({x, row}, spacing, *_itemSetting, AnyEntityValue, false);
    }
}

void GridManager::OnExplodeItems(EntityValue value) {
    if (value == AnyEntityValue) {
        // A board without a normal card is already cleared and its win under way: the bomb finds
        // no value, takes nothing and reports nothing, so the level rules are not asked again.
        GridCell* front = GetFrontCell();
        Item* card = nullptr;
        if (front == nullptr || !front->GetEntity(card)) {
            return;
        }
        value = card->Value();
    }
    // The bar hears the resolved value, never AnyEntityValue, and does so before the board's own
    // cards leave.
    InventoryManagerEvents::ExplodeItems.Raise(value);
    int index = 0;
    for (const engine::Handle<GridCell>& handle : _cells) {
        if (GridCell* cell = handle.Get(); cell != nullptr && HoldsValue(*cell, value)) {
            // The index counts only matching cells, so departures are staggered without gaps:
            // three matches get 0, 1 and 2, and 3 is reported below.
            cell->StarMatchAnimate(index);
            ++index;
        }
    }
    // Raised even when no cell matched a value given outright; the count is then 0.
    LevelControllerEvents::ManyDestroyed.Raise(index);
}

bool GridManager::BoardCleared() const {
    // Special cards left over do not hold up a win, and a board with no cells counts as cleared. A
    // normal card waiting in the bar does hold it up while its board cell has it registered.
    for (const engine::Handle<GridCell>& handle : _cells) {
        if (const GridCell* cell = handle.Get(); cell != nullptr && HoldsNormalCard(*cell)) {
            return false;
        }
    }
    return true;
}

void GridManager::OnDelayedGravity(float delay) {
    // Each call starts a routine of its own, so several delays can run side by side. A repeated
    // pass does little harm to a settled lane, since cells already in place do not slide.
    StartRoutine(DelayedGravityRoutine(delay));
}

engine::Routine GridManager::DelayedGravityRoutine(float delay) {
    // The delay is taken by value, so it outlives the event that brought it. The pass then works
    // on the board as it stands after the wait.
    co_await engine::WaitSeconds{delay};
    LineGravity(EntityValue::Ace);
}

} // namespace KV::Grid
