/*
 * Cross-checks who holds each card against what the card says of itself, and reports every
 * disagreement as text. Check first walks the board cells and the bar slots, noting for each card
 * the places that hold it. The later passes rest on that record: one judges each held card, one
 * looks for cards nobody holds, and one counts what is left of each value. Problems are gathered
 * rather than stopping at the first, then joined into one string.
 */
#include "app/PlayInvariants.h"

#include "app/GameScene.h"
#include "engine/physics/Collider.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"

#include <fmt/core.h>
#include <map>
#include <vector>

using KV::Grid::GridCell;

namespace {

std::string Position(glm::ivec2 position) {
    return fmt::format("({}, {})", position.x, position.y);
}

// "the Seven of (1, 2)": a card by its value and its home cell.
std::string Describe(const Item& card) {
    return fmt::format("the {} of {}", engine::NameOf(card.Value()), Position(card.GridPosition()));
}

// Where one card is held.
struct Places {
    // Borrowed pointers, good only for the one Check that gathers them. Both lists may have
    // entries at once, since a card in the bar normally stays held by its home cell.
    std::vector<const GridCell*> cells;
    std::vector<int> slots;
};

// Two cells read as "(1, 2) and (1, 3)".
std::string Cells(const std::vector<const GridCell*>& cells) {
    std::string text;
    for (const GridCell* cell : cells) {
        text += (text.empty() ? "" : " and ") + Position(cell->GridPosition());
    }
    return text;
}

} // namespace

std::string PlayInvariants::Check(const GameScene& game) {
    std::vector<std::string> problems;
    std::map<const Item*, Places> held;
    // Cards by the order they were first seen held, so that reports come out the same every run.
    std::vector<const Item*> order;
    const auto hold = [&held, &order](const Item* card) -> Places& {
        // try_emplace leaves an existing entry alone, so a card met again adds to the places it
        // already has and enters the order only once.
        const auto [entry, added] = held.try_emplace(card);
        if (added) {
            order.push_back(card);
        }
        return entry->second;
    };

    for (const GridCell* cell : game.Grid().Cells()) {
        if (cell == nullptr || !cell->HasEntity()) {
            continue;
        }
        Item* card = nullptr;
        // The cell holds something that is not an Item. There is no card to file it under, so the
        // problem is reported here and the later passes do not see it.
        if (!cell->GetEntity(card)) {
            problems.push_back(
                fmt::format("board cell {} is occupied by no card", Position(cell->GridPosition())));
            continue;
        }
        hold(card).cells.push_back(cell);
    }
    int slotIndex = 0;
    for (const GridCell* slot : game.Inventory().Cells()) {
        Item* card = nullptr;
        if (slot != nullptr && slot->HasEntity()) {
            if (slot->GetEntity(card)) {
                hold(card).slots.push_back(slotIndex);
            } else {
                problems.push_back(fmt::format("bar slot {} is occupied by no card", slotIndex));
            }
        }
        // Counts null and empty slots too, so the number in a report is the slot's place in the
        // bar, starting from 0.
        ++slotIndex;
    }

    // Every card that is held must be in play, and in one place only.
    for (const Item* card : order) {
        const Places& places = held[card];
        // One report is enough for such a card: the checks below assume a card in play and would
        // only add complaints that follow from this one. A slot is named in preference to cells,
        // and only the first slot.
        if (!card->Object().ActiveInHierarchy()) {
            problems.push_back(fmt::format("{} is held by {} but is out of play", Describe(*card),
                                           places.slots.empty()
                                               ? "board cell " + Cells(places.cells)
                                               : fmt::format("bar slot {}", places.slots.front())));
            continue;
        }
        if (places.cells.size() > 1) {
            problems.push_back(fmt::format("{} is held by {} board cells: {}", Describe(*card),
                                           places.cells.size(), Cells(places.cells)));
        }
        if (places.slots.size() > 1) {
            problems.push_back(
                fmt::format("{} is held by {} bar slots", Describe(*card), places.slots.size()));
        }
        const GridCell* home = card->cell.Get();
        // Asked only of a card with a single cell, as several cells were reported above. A card
        // whose home is unset fails here too, because its holder cannot equal null.
        if (places.cells.size() == 1 && places.cells.front() != home) {
            problems.push_back(fmt::format("{} is held by board cell {}, which is not its home",
                                           Describe(*card), Position(places.cells.front()->GridPosition())));
        }
        // A bar card's home cell lets go of it only when the cell leaves play at the line.
        if (places.slots.size() == 1 && places.cells.empty() && home != nullptr) {
            const engine::Collider* body = home->cellCollider.Get();
            // An enabled collider is taken to mean the home cell is still in play and so should
            // still hold the card. With the collider disabled, or with no collider to ask, an
            // empty home is accepted.
            if (body != nullptr && body->Enabled()) {
                problems.push_back(fmt::format("{} is in bar slot {} but its home cell let go of it",
                                               Describe(*card), places.slots.front()));
            }
        }
        // The card's own flag and the slots must agree both ways: this catches a slot the card
        // does not know of, the next check a flag with no slot behind it.
        if (!places.slots.empty() && !card->inInventory) {
            problems.push_back(fmt::format("{} is in bar slot {} but does not know it", Describe(*card),
                                           places.slots.front()));
        }
        if (places.slots.empty() && card->inInventory) {
            problems.push_back(fmt::format("{} belongs to the bar but no slot holds it", Describe(*card)));
        }
    }

    // Every card in play that nobody holds must be on its way out.
    std::vector<Item*> cards;
    for (engine::SceneObject* root : game.Scene().Roots()) {
        root->GetComponentsInChildren<Item>(cards);
    }
    for (const Item* card : cards) {
        // Held cards were judged above, so only the rest are asked whether they are flying. A card
        // that is both held and flying is not reported.
        if (!held.contains(card) && !card->IsFlying()) {
            problems.push_back(
                fmt::format("{} is in play but in no cell, no slot and no flight", Describe(*card)));
        }
    }

    // What is left of each normal value must still make whole matches.
    const int groupSize = game.Inventory().Width();
    // The bar's width is the size of a match. A width of zero skips the count, which would
    // otherwise divide by zero below.
    if (groupSize > 0) {
        std::map<EntityValue, int> counts;
        // Going by the order list counts a card once even if several places hold it, and leaves
        // out cards in flight, which nobody holds. With a width of 3, six held cards of a value
        // pass, while five leave a remainder of 2 and are reported.
        for (const Item* card : order) {
            if (card->Object().ActiveInHierarchy() && IsNormalValue(card->Value())) {
                ++counts[card->Value()];
            }
        }
        // A value with no cards left has no entry, so it needs no case of its own. The map is
        // sorted by value, which keeps these reports in a steady order.
        for (const auto& [value, count] : counts) {
            if (count % groupSize != 0) {
                problems.push_back(fmt::format("{} {} cards are in play, not a multiple of {}", count,
                                               engine::NameOf(value), groupSize));
            }
        }
    }

    std::string report;
    for (const std::string& problem : problems) {
        report += (report.empty() ? "" : "; ") + problem;
    }
    return report;
}
