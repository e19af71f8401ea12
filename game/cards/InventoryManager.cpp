/*
 * Runs the card bar by answering events: cards are added and removed on request, and each landing
 * is checked for a match or a mix of values. The slots themselves hold the cards, so the methods
 * walk _cells and there is no second list to keep in step. Initialize has to run before the bar
 * can hold anything, as it stores the level and makes the slots. Cards are sent home through
 * Item::SwitchPos, which raises further events while the bar is still at work.
 */
#include "game/cards/InventoryManager.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/board/GridCell.h"
#include "game/cards/Item.h"
#include "game/levels/LevelData.h"
#include "game/utilities/Maths.h"

#include <algorithm>
#include <cstddef>

using KV::Utilities::Maths;

namespace KV::Grid {

namespace {

// The shake of a bar emptied for holding mixed values.
constexpr float shakeAmplitude = 2.0f;
constexpr float shakeFrequency = 1.0f;
constexpr float shakeDuration = 0.1f; // seconds

} // namespace

void InventoryManager::Awake() {
    engine::RequireWiring(
        *this, {{"inventoryCellsContainer", inventoryCellsContainer}, {"pontonObject", pontonObject}});
}

void InventoryManager::OnEnable() {
    _subscriptions.Add(AddCard, this, &InventoryManager::OnAddCard);
    _subscriptions.Add(RemoveCard, this, &InventoryManager::OnRemoveCard);
    _subscriptions.Add(CheckMatch, this, &InventoryManager::OnCheckMatch);
    _subscriptions.Add(ExplodeItems, this, &InventoryManager::OnExplodeItems);
    _subscriptions.Add(CameraControllerEvents::CameraPlaced, this, &InventoryManager::OnCameraPlaced);
}

void InventoryManager::OnDisable() {
    // Drops all the subscriptions made in OnEnable at once, so a handler added there needs no
    // matching line here.
    _subscriptions.RemoveAll();
}

void InventoryManager::Initialize(const LevelData& levelData) {
    // Kept as a pointer, not a copy: the level data has to outlive the bar's use of it, since
    // OnCheckMatch reads it at every landing.
    _levelData = &levelData;
    _width = levelData.InventorySize();
    DespawnCells();
    SpawnCells();

    // Lanes are counted by their centres, so 5 lanes at spacing 1.5 span 1.5 * 4 = 6; the base
    // gets 2 more, making 8, and the bar's middle lies at x = 3.
    const float lanes = static_cast<float>(levelData.Width());
    const glm::vec3 barScale = GetTransform().LocalScale();
    pontonObject->GetTransform().SetLocalScale(
        {levelData.WidthSpacing() * (lanes - 1.0f) + 2.0f, barScale.y, barScale.z});
    const float side = levelData.InvertLevel() ? -1.0f : 1.0f;
    GetTransform().SetPosition(
        {levelData.WidthSpacing() * (lanes - 1.0f) * 0.5f, 0.0f, levelData.InventoryVerticalOffset() * side});
    // Half the row's length to the left: 7 slots at spacing 1 give 1 * (1 - 7) * 0.5 = -3. Only x
    // changes, so the height and depth set in the scene stay.
    engine::Transform& container = inventoryCellsContainer->GetTransform();
    container.SetLocalPosition(
        Maths::ReplaceX(container.LocalPosition(),
                        levelData.InventorySpacing() * (1.0f - static_cast<float>(_width)) * 0.5f));
}

void InventoryManager::DespawnCells() {
    // Has to come before the slots go, because GetCards finds the cards through them.
    EmptyInventory(false);
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    for (std::size_t i = _cells.size(); i-- > 0;) {
        // A slot may be gone or back in the pool already; the IsInUse test keeps it from being
        // returned a second time.
        if (GridCell* slot = _cells[i].Get();
            slot != nullptr && pool != nullptr && pool->IsInUse(slot->Object())) {
            slot->DespawnSelf();
        }
    }
    _cells.clear();
}

void InventoryManager::SpawnCells() {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    if (pool == nullptr || _levelData == nullptr) {
        engine::Log::Error("The bar on {0} cannot make its slots without a pool and a level.",
                           Object().Name());
        return;
    }
    engine::Transform* parent = &inventoryCellsContainer->GetTransform();
    const glm::vec2 spacing{_levelData->InventorySpacing(), 0.0f};
    for (int i = 0; i < _width; ++i) {
        engine::SceneObject* object = pool->Take(InventorySlotTemplate, parent);
        GridCell* slot = object != nullptr ? object->GetComponent<GridCell>() : nullptr;
        if (slot == nullptr) {
            engine::Log::Error("Template '{0}' makes no bar slot.", InventorySlotTemplate);
            if (object != nullptr) {
                pool->Return(*object);
            }
            // Gives up at the first failure, leaving fewer slots than _width. A match needs
            // InventorySize cards, so such a bar cannot complete one.
            return;
        }
        slot->Initialize({i, 1}, spacing, *_levelData);
        _cells.push_back(object->GetHandle(slot));
    }
}

std::vector<Item*> InventoryManager::GetCards() const {
    std::vector<Item*> cards;
    for (const engine::Handle<GridCell>& handle : _cells) {
        Item* card = nullptr;
        if (const GridCell* slot = handle.Get(); slot != nullptr && slot->GetEntity(card)) {
            cards.push_back(card);
        }
    }
    return cards;
}

void InventoryManager::OnCheckMatch(Item* itemCalling) {
    std::vector<Item*> cards = GetCards();
    if (cards.empty()) {
        return;
    }
    // Sorts a copy, so the slots keep their order. Bomb has the highest value and ends up last,
    // which is where matchIdenticalValue looks for it.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Item* a, const Item* b) { return a->Value() < b->Value(); });
    if (!matchIdenticalValue(cards)) {
        EmptyInventory(true);
        return;
    }
    // A slot holds its card from the tap on, so the bar can count as full while cards are still in
    // the air. With 3 equal cards, the landing in the middle slot does nothing if the last card is
    // still flying; that card's own landing makes the match.
    if (_levelData == nullptr || static_cast<int>(cards.size()) != _levelData->InventorySize() ||
        _cells.empty()) {
        return;
    }
    // Only the landing of the card in the last slot completes a match.
    Item* last = nullptr;
    const GridCell* lastSlot = _cells.back().Get();
    if (lastSlot != nullptr && lastSlot->GetEntity(last) && last == itemCalling) {
        DoMatch(cards.front()->Value(), cards.back()->Value());
    }
}

bool InventoryManager::matchIdenticalValue(const std::vector<Item*>& cards) {
    if (cards.empty()) {
        return false;
    }
    const EntityValue first = cards.front()->Value();
    // Stops before the last card, which is judged apart below: Five, Five, Bomb passes, while
    // Five, Bomb, Bomb fails here at the second card.
    for (std::size_t i = 0; i + 1 < cards.size(); ++i) {
        if (cards[i]->Value() != first) {
            return false;
        }
    }
    const EntityValue last = cards.back()->Value();
    return last == first || last == EntityValue::Bomb;
}

bool InventoryManager::matchIdenticalColor(const std::vector<Item*>& cards) {
    // With no cards all_of gives true without calling the test, so front() is never read on an
    // empty list.
    return std::all_of(cards.begin(), cards.end(),
                       [&cards](const Item* card) { return card->Color() == cards.front()->Color(); });
}

bool InventoryManager::matchSuite(const std::vector<Item*>& cards) {
    // Needs ascending cards: Three, Four, Five passes; Three, Three, Four fails at the first pair.
    // No card or a single one passes.
    for (std::size_t i = 1; i < cards.size(); ++i) {
        if (static_cast<int>(cards[i]->Value()) != static_cast<int>(cards[i - 1]->Value()) + 1) {
            return false;
        }
    }
    return true;
}

void InventoryManager::DoMatch(EntityValue value, EntityValue /*bonusEffect*/) {
    InGameFeedbackTextEvents::ShowSpriteFeedback.Raise();
    for (const engine::Handle<GridCell>& handle : _cells) {
        if (GridCell* slot = handle.Get(); slot != nullptr && slot->HasEntity()) {
            slot->MatchAnimate();
        }
    }
    LevelControllerEvents::MatchCompleted.Raise(value);
}

void InventoryManager::EmptyInventory(bool shake) {
    if (shake) {
        CameraControllerEvents::CameraShake.Raise(shakeAmplitude, shakeFrequency, shakeDuration);
    }
    // GetCards returns a list of its own, so the walk goes on unharmed when a slot lets go of its
    // card during SwitchPos. A card still on its way to the bar is turned back too.
    for (Item* card : GetCards()) {
        card->SwitchPos();
    }
}

void InventoryManager::OnExplodeItems(EntityValue value) {
    // Counts the cards hit, not the slots, so the stagger has no gaps: for Five, Two, Five and a
    // bomb on Five, the indices are 0 and 1 and ManyDestroyed gets 2.
    int index = 0;
    for (const engine::Handle<GridCell>& handle : _cells) {
        Item* card = nullptr;
        if (GridCell* slot = handle.Get();
            slot != nullptr && slot->GetEntity(card) && card->Value() == value) {
            slot->StarMatchAnimate(index);
            ++index;
        }
    }
    LevelControllerEvents::ManyDestroyed.Raise(index);
}

bool InventoryManager::OnAddCard(Item* card) {
    if (card == nullptr) {
        return false;
    }
    for (const engine::Handle<GridCell>& handle : _cells) {
        GridCell* slot = handle.Get();
        if (slot != nullptr && !slot->HasEntity()) {
            // The slot takes the card before the flight starts: MoveTo reads the card's local
            // position as its starting point, so any change of parent has to be done by then. The
            // target is the parent's origin, without the resting yaw.
            slot->SetCard(card);
            card->MoveTo(glm::vec3(0.0f), true);
            return true;
        }
    }
    return false;
}

void InventoryManager::OnRemoveCard(Item* card) {
    for (const engine::Handle<GridCell>& handle : _cells) {
        Item* held = nullptr;
        // Compares the card itself, not its value, since several slots may hold equal values. A
        // card that is in no slot changes nothing.
        if (GridCell* slot = handle.Get(); slot != nullptr && slot->GetEntity(held) && held == card) {
            slot->ClearEntity(false);
            return;
        }
    }
}

void InventoryManager::OnCameraPlaced() {}

} // namespace KV::Grid
