/*
 * Plays the game by queueing pointer events, one decision at a time. BeforeFrame lifts the
 * previous finger, waits for the next tap time, then passes what Look sees to Choose and presses
 * on the result. Each decision reads the board and the bar afresh, so no plan is carried over from
 * one tap to the next. One generator serves the pace, the waits and the choices, so the order of
 * the draws decides how a seed plays.
 */
#include "app/Bot.h"

#include "app/GamePages.h"
#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/hud/FtueBase.h"
#include "game/hud/FtueContainer.h"
#include "game/levels/LevelData.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

constexpr int finger = 0;

bool IsBomb(const Item& card) {
    return card.Value() == EntityValue::Bomb;
}

bool SlowsTheBoard(const Item& card) {
    return card.Value() == EntityValue::Freeze || card.Value() == EntityValue::Rewind;
}

} // namespace

std::string_view BotStrategyName(BotStrategy strategy) {
    return strategy == BotStrategy::Greedy ? "greedy" : "random";
}

std::optional<BotStrategy> ParseBotStrategy(std::string_view name) {
    // Parsing compares against BotStrategyName, so the two cannot disagree. The match is exact:
    // "Greedy" with a capital gives nothing.
    for (const BotStrategy strategy : {BotStrategy::Greedy, BotStrategy::Random}) {
        if (name == BotStrategyName(strategy)) {
            return strategy;
        }
    }
    return std::nullopt;
}

// The remainder keeps the seed within a non-negative 32-bit integer. The pace is drawn before the
// first ThinkTime, which multiplies by it, and the first tap waits a think time too.
Bot::Bot(GameScene& game, BotStrategy strategy, std::uint32_t seed)
    : game_(game), strategy_(strategy), random_(static_cast<std::int32_t>(seed % 2147483647u)) {
    pace_ = fastestPace + (slowestPace - fastestPace) * static_cast<float>(random_.NextUnit());
    nextTapTime_ = game_.Scene().Clock().time + static_cast<double>(ThinkTime());
}

float Bot::ThinkTime() {
    // The factor runs from 0.75 to 1.25, so a pace of 0.4 waits between 0.3 and 0.5 seconds.
    return pace_ * (1.0f - paceSpread + 2.0f * paceSpread * static_cast<float>(random_.NextUnit()));
}

// The collider's centre is local to the card, so it goes through the card's transform before the
// camera's projection. A card without that collider is aimed at by its origin.
glm::vec2 Bot::ScreenPosition(const GameScene& game, const Item& card) {
    glm::vec3 center{0.0f};
    if (const engine::SphereCollider* volume = card.entityCollider.Get()) {
        center = volume->Center();
    }
    const glm::vec3 screen = game.GameCamera().WorldToScreenPoint(card.GetTransform().TransformPoint(center));
    return {screen.x, screen.y};
}

bool Bot::OnScreen(const GameScene& game, glm::vec2 screen) {
    const engine::Camera& camera = game.GameCamera();
    return screen.x >= 0.0f && screen.x <= static_cast<float>(camera.PixelWidth()) && screen.y >= 0.0f &&
           screen.y <= static_cast<float>(camera.PixelHeight());
}

Item* Bot::CardUnder(const GameScene& game, glm::vec2 screen) {
    const engine::Ray ray = game.GameCamera().ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!game.Physics().Raycast(ray.origin, ray.direction, hit) || hit.collider == nullptr) {
        return nullptr;
    }
    return hit.collider->Object().GetComponent<Item>();
}

float Bot::Distance(const Item& card) const {
    const LevelData* level = game_.Grid().GetLevelData();
    const float depth = card.GetTransform().Position().z;
    // The sign is flipped on an inverted level, where the board lies on negative z: a card at z -3
    // is 3 from the line.
    return level != nullptr && level->InvertLevel() ? -depth : depth;
}

std::vector<Bot::SeenCard> Bot::Look() const {
    std::vector<SeenCard> seen;
    const std::vector<Item*> bar = game_.Inventory().GetCards();
    const auto sight = [this, &seen](Item* card, bool inBar) {
        const glm::vec2 screen = ScreenPosition(game_, *card);
        // The ray must come back to this very card; one hidden behind another is left out, since a
        // tap there would reach the other.
        if (!OnScreen(game_, screen) || game_.Input().IsOverInterface(screen) ||
            CardUnder(game_, screen) != card) {
            return;
        }
        seen.push_back({card, screen, Distance(*card), inBar});
    };
    for (const KV::Grid::GridCell* cell : game_.Grid().Cells()) {
        Item* card = nullptr;
        // A bar card is still held by its home cell; it is seen in the bar.
        if (cell != nullptr && cell->GetEntity(card) &&
            std::find(bar.begin(), bar.end(), card) == bar.end()) {
            sight(card, false);
        }
    }
    for (Item* card : bar) {
        sight(card, true);
    }
    return seen;
}

std::optional<Bot::SeenCard> Bot::Nearest(const std::vector<SeenCard>& candidates) {
    if (candidates.empty()) {
        return std::nullopt;
    }
    float nearest = candidates.front().distance;
    for (const SeenCard& candidate : candidates) {
        nearest = std::min(nearest, candidate.distance);
    }
    std::vector<const SeenCard*> ties;
    // Exact comparison is enough, as nearest is a copy of one of these distances. The random is
    // drawn on only for a real tie, so a single nearest card leaves the sequence untouched.
    for (const SeenCard& candidate : candidates) {
        if (candidate.distance == nearest) {
            ties.push_back(&candidate);
        }
    }
    const auto pick = ties.size() == 1 ? 0 : random_.NextBelow(static_cast<std::int32_t>(ties.size()));
    return *ties[static_cast<std::size_t>(pick)];
}

std::optional<Bot::SeenCard> Bot::Choose(const std::vector<SeenCard>& seen) {
    return strategy_ == BotStrategy::Greedy ? ChooseGreedy(seen) : ChooseRandom(seen);
}

std::optional<Bot::SeenCard> Bot::ChooseRandom(const std::vector<SeenCard>& seen) {
    if (seen.empty()) {
        return std::nullopt;
    }
    return seen[static_cast<std::size_t>(random_.NextBelow(static_cast<std::int32_t>(seen.size())))];
}

// Works down a list of priorities and returns at the first that applies: slow or bomb a threatened
// board, carry on with the value in the bar, clear a bar that is stuck, and with an empty bar
// start a value. An empty result means waiting.
std::optional<Bot::SeenCard> Bot::ChooseGreedy(const std::vector<SeenCard>& seen) {
    const LevelData* level = game_.Grid().GetLevelData();
    if (level == nullptr) {
        return std::nullopt;
    }
    std::vector<SeenCard> normal;
    std::vector<SeenCard> slowers;
    std::vector<SeenCard> bombs;
    std::vector<SeenCard> seenBar;
    for (const SeenCard& card : seen) {
        if (card.inBar) {
            seenBar.push_back(card);
        } else if (card.distance < 0.0f) {
            continue; // past the line, on its way into the hole: lost already
        } else if (IsNormalValue(card.card->Value())) {
            normal.push_back(card);
        } else if (IsBomb(*card.card)) {
            bombs.push_back(card);
        } else if (SlowsTheBoard(*card.card)) {
            slowers.push_back(card);
        }
    }
    const SeenCard* front = nullptr;
    for (const SeenCard& card : normal) {
        if (front == nullptr || card.distance < front->distance) {
            front = &card;
        }
    }
    // With rows 2 units apart, a front card at 1.5 is danger and one at 2 is not. Danger implies
    // that front is set, which the uses of front below rely on.
    const bool danger = front != nullptr && front->distance < closeRows * level->HeightSpacing();
    if (danger && !slowers.empty()) {
        return Nearest(slowers);
    }
    if (danger && !bombs.empty()) {
        return Nearest(bombs);
    }
    const auto ofValue = [&normal](EntityValue value) {
        std::vector<SeenCard> cards;
        for (const SeenCard& card : normal) {
            if (card.card->Value() == value) {
                cards.push_back(card);
            }
        }
        return cards;
    };

    // The whole bar, cards still flying into it included: a player sees what is on its way.
    const std::vector<Item*> bar = game_.Inventory().GetCards();
    if (!bar.empty()) {
        const EntityValue value = bar.front()->Value();
        if (!std::all_of(bar.begin(), bar.end(), [value](const Item* c) { return c->Value() == value; })) {
            return std::nullopt; // the bar empties itself when the odd card lands
        }
        const bool flying = std::any_of(bar.begin(), bar.end(), [](const Item* c) { return c->IsFlying(); });
        const bool full = static_cast<int>(bar.size()) >= game_.Inventory().Width();
        if (full && flying) {
            return std::nullopt; // the match comes when the last card lands
        }
        const std::vector<SeenCard> continuing = ofValue(value);
        if (!full && !continuing.empty()) {
            return Nearest(continuing);
        }
        // Nothing in sight completes the bar. A full bar that did not match never will; any
        // other waits for the board to bring the rest, unless a card of another value is about
        // to reach the line, which only an emptied bar can take.
        const bool completable = !full && !(danger && front->card->Value() != value);
        // Two cards of one value in a wider bar wait here if nothing threatens, while a front card
        // of another value close to the line ends the wait. With room in the bar, a front card of
        // the bar's own value has already been taken above.
        if (completable) {
            return std::nullopt;
        }
        if (!bombs.empty()) {
            return Nearest(bombs);
        }
        // Home from the last slot first, so that the first slots fill again in order.
        if (!seenBar.empty()) {
            // Look adds the bar in slot order after the board, so the last entry is the highest
            // slot in sight.
            return seenBar.back();
        }
        return std::nullopt;
    }

    // An empty bar: the value of a card about to reach the line; otherwise the value with the
    // most cards in sight.
    if (danger) {
        return Nearest(ofValue(front->card->Value()));
    }
    struct Group {
        int count = 0;
        float nearest = 0.0f;
    };
    std::map<EntityValue, Group> groups;
    for (const SeenCard& card : normal) {
        Group& group = groups[card.card->Value()];
        // The first card sets the nearest distance; taking the minimum with the default 0 would
        // make a group look as if it touched the line.
        group.nearest = group.count == 0 ? card.distance : std::min(group.nearest, card.distance);
        ++group.count;
    }
    std::vector<EntityValue> best;
    const Group* top = nullptr;
    // A larger count wins, then a smaller distance: three cards with the nearest at 2 beat three
    // with the nearest at 4. Only a tie in both adds to best; a better group replaces the list.
    for (const auto& [value, group] : groups) {
        if (top == nullptr || group.count > top->count ||
            (group.count == top->count && group.nearest < top->nearest)) {
            top = &group;
            best = {value};
        } else if (group.count == top->count && group.nearest == top->nearest) {
            best.push_back(value);
        }
    }
    if (best.empty()) {
        return std::nullopt;
    }
    const std::size_t pick =
        best.size() == 1
            ? 0
            : static_cast<std::size_t>(random_.NextBelow(static_cast<std::int32_t>(best.size())));
    return Nearest(ofValue(best[pick]));
}

void Bot::BeforeFrame() {
    if (game_.Scene().IsPaused()) {
        return; // it waits with the game, its finger where it was
    }
    engine::InputSystem& input = game_.Input();
    // This comes before the time and state checks, so the finger goes up on the next unpaused call
    // even if the game has just left play.
    if (fingerDown_) {
        input.QueuePointerUp(finger, *fingerDown_);
        fingerDown_.reset();
    }
    const double now = game_.Scene().Clock().time;
    if (now + engine::timeTolerance < nextTapTime_ || GameManager::CurrentState() != GameState::InGame) {
        return;
    }
    // A tutorial overlay over the board: read it, then tap it away as a player does.
    const engine::SceneObject* overlay = game_.Pages().tutorial->CurrentFtue();
    const engine::CanvasGroup* veil =
        overlay != nullptr ? overlay->GetComponent<engine::CanvasGroup>() : nullptr;
    if (veil != nullptr && veil->BlocksTouches()) {
        const FtueBase* tutorial = overlay->GetComponent<FtueBase>();
        // Until the tutorial's animation is done the bot checks back after each glanceTime, then
        // taps the middle of the screen. The board is not looked at while the veil blocks touches.
        if (tutorial != nullptr && tutorial->AnimationDone()) {
            const glm::vec2 middle = glm::vec2(input.ScreenSize()) * 0.5f;
            input.QueuePointerDown(finger, middle);
            fingerDown_ = middle;
            ++taps_;
            nextTapTime_ = now + static_cast<double>(ThinkTime());
        } else {
            nextTapTime_ = now + static_cast<double>(glanceTime);
        }
        return;
    }
    const std::optional<SeenCard> choice = Choose(Look());
    if (!choice) {
        nextTapTime_ = now + static_cast<double>(glanceTime); // looks again in a moment
        return;
    }
    input.QueuePointerDown(finger, choice->screen);
    // The position is kept so that the next call lifts the finger where it went down, even if the
    // card has moved.
    fingerDown_ = choice->screen;
    ++taps_;
    nextTapTime_ = now + static_cast<double>(ThinkTime());
}
