/*
 * Drives the whole game without a window: levels go in through the loader, taps and clicks go in
 * as queued pointer events, and stepping the scene lets the game act on them. The lookups read the
 * grid and inventory directly, so a test can compare what play did with what the board holds.
 * Queued input and started tweens need further steps to take effect. Teardown runs in a fixed
 * order: scene, game, then the base checks.
 */
#include "tests/support/PlaySceneTest.h"

#include "app/Bot.h"
#include "engine/input/InputSystem.h"
#include "engine/records/RecordReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/hud/FlyingObj.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLoader.h"

#include <cmath>
#include <stdexcept>

PlaySceneTest::PlaySceneTest()
    : game_(std::make_unique<GameScene>(Scene(), GameSceneOptions{DECKLINE_DATA_DIR, {}, {}})) {
    // EXPECT is used because gtest's ASSERT macros cannot return from a constructor.
    EXPECT_TRUE(game_->RecordsLoaded()) << ::testing::PrintToString(game_->RecordErrors());
    Step(); // the game enters play on the level loaded last
}

void PlaySceneTest::TearDown() {
    // The scene goes before the records its services point into.
    DestroyScene();
    // The base TearDown destroys the scene again, which does nothing by then, and checks the
    // statics with the game gone too.
    game_.reset();
    GameSceneTest::TearDown();
}

const LevelData& PlaySceneTest::LoadLevel(std::string_view name) {
    const LevelData* level = game_->Levels().FindLevel(name);
    if (level == nullptr) {
        throw std::runtime_error("no shipped level " + std::string(name));
    }
    game_->Loader().LoadLevel(level);
    return *level;
}

const LevelData& PlaySceneTest::LoadRecord(std::string_view json, const std::string& name) {
    auto level = std::make_unique<LevelData>(name);
    auto reader = engine::RecordReader::FromText(name + ".json", json);
    level->Read(reader);
    EXPECT_TRUE(reader.Finish()) << ::testing::PrintToString(reader.Errors());
    // The loader gets a raw pointer, so the fixture keeps the record. The vector may grow, but it
    // moves only the owning pointers, so the address and the returned reference hold until the
    // fixture goes, after TearDown has dropped the game.
    records_.push_back(std::move(level));
    game_->Loader().LoadLevel(records_.back().get());
    return *records_.back();
}

void PlaySceneTest::StepSeconds(float seconds) {
    // Rounds to the nearest frame, so 0.5 seconds is 30 steps; cutting off the fraction could lose
    // a frame when the division lands just below a whole number.
    Step(static_cast<int>(std::lround(seconds / frame)));
}

void PlaySceneTest::WaitForFlights(float limit) {
    const int frames = static_cast<int>(std::lround(limit / frame));
    // Steps before it counts, so a move that starts from input queued by the last tap has a frame
    // to begin. The default limit of 5 seconds allows 300 frames.
    for (int i = 0; i < frames; ++i) {
        Step();
        // The interface has tweens of its own (the completion bar, the praise picture...), and
        // the coins a match bursts are decoration that play does not wait for.
        const auto inTheWorld = [](const engine::SceneObject& target) {
            // Climbs from the tween's target to the root, so a tween on a child of a flying object
            // is left out as well. The layout rectangle is looked for on the target alone.
            for (const engine::Transform* at = &target.GetTransform(); at != nullptr; at = at->Parent()) {
                if (at->Object().GetComponent<FlyingObj>() != nullptr) {
                    return false;
                }
            }
            return target.GetComponent<engine::RectTransform>() == nullptr;
        };
        if (game_->Tweens().LiveCountOn(inTheWorld) == 0) {
            return;
        }
    }
    ADD_FAILURE() << "cards or cells still moving after " << limit << " seconds";
}

KV::Grid::GridCell* PlaySceneTest::Cell(int x, int y) {
    KV::Grid::GridCell* cell = nullptr;
    game_->Grid().GetCell({x, y}, cell);
    return cell;
}

Item* PlaySceneTest::CardAt(int x, int y) {
    KV::Grid::GridCell* cell = Cell(x, y);
    Item* card = nullptr;
    // Gives null in three cases alike: off the board, an empty cell, and a cell whose entity is
    // not a card.
    return cell != nullptr && cell->GetEntity(card) ? card : nullptr;
}

std::vector<Item*> PlaySceneTest::BoardCards(EntityValue value) {
    std::vector<Item*> cards;
    for (const KV::Grid::GridCell* cell : game_->Grid().Cells()) {
        Item* card = nullptr;
        if (cell != nullptr && cell->GetEntity(card) && card->Value() == value && !card->inInventory) {
            cards.push_back(card);
        }
    }
    return cards;
}

Item& PlaySceneTest::FindCard(EntityValue value) {
    const std::vector<Item*> cards = BoardCards(value);
    if (cards.empty()) {
        // A reference cannot stand for "none", so this throws and ends the test there.
        throw std::runtime_error("no " + engine::NameOf(value) + " on the board");
    }
    return *cards.front();
}

std::vector<Item*> PlaySceneTest::BarCards() {
    return game_->Inventory().GetCards();
}

std::vector<PlaySceneTest::DealtCell> PlaySceneTest::DealtBoard() {
    std::vector<DealtCell> board;
    for (const KV::Grid::GridCell* cell : game_->Grid().Cells()) {
        if (cell == nullptr) {
            continue;
        }
        // An empty cell is listed too, with no value and zero offset and yaw, so two deals can be
        // compared entry by entry. Null entries of the grid's list are skipped.
        DealtCell dealt{cell->GridPosition(), std::nullopt, glm::vec3(0.0f), 0.0f};
        Item* card = nullptr;
        if (cell->GetEntity(card)) {
            dealt.value = card->Value();
            dealt.offset = card->randomPosOffset;
            dealt.yaw = card->randomRotOffset.y;
        }
        board.push_back(dealt);
    }
    return board;
}

Item* PlaySceneTest::PutCard(int x, int y, std::optional<EntityValue> value) {
    KV::Grid::GridCell* cell = Cell(x, y);
    const CardSetting* setting = game_->Grid().ItemSetting();
    if (cell == nullptr || setting == nullptr) {
        throw std::runtime_error("no board cell at the given place");
    }
    // The old content goes first in both cases; without a value this is the whole job.
    cell->ClearEntity(true);
    if (!value) {
        return nullptr;
    }
    cell->SpawnRandomCard(*setting, *value, true);
    return CardAt(x, y);
}

glm::vec2 PlaySceneTest::ScreenPosition(const Item& card) {
    return Bot::ScreenPosition(*game_, card);
}

void PlaySceneTest::Tap(const Item& card) {
    const glm::vec2 position = ScreenPosition(card);
    // These checks do not stop the test: a failed one is reported and the tap still goes through.
    EXPECT_TRUE(Bot::OnScreen(*game_, position))
        << "the card is off the screen, at " << position.x << ", " << position.y;
    EXPECT_EQ(Bot::CardUnder(*game_, position), &card)
        << "a ray through the card's place does not meet the card first";
    const engine::SceneObject* widget = game_->Ui().HitTest(position);
    // The message is built only when the check fails, and then widget is not null.
    EXPECT_EQ(widget, nullptr) << "the card lies under the interface element " << widget->Name();
    TapScreen(position);
}

void PlaySceneTest::TapScreen(glm::vec2 position) {
    game_->Input().QueuePointerDown(0, position);
    Step();
    // The release is only queued here and waits for the next step, so a test that depends on it
    // must step once more. Click does that step itself.
    game_->Input().QueuePointerUp(0, position);
}

glm::vec2 PlaySceneTest::ScreenCenter(const engine::SceneObject& widget) {
    const auto* rect = widget.GetComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << widget.Name() << " has no layout rectangle";
    // EXPECT_NE lets the function run on, so the null case needs its own return; Click would then
    // press at (0, 0).
    if (rect == nullptr) {
        return glm::vec2(0.0f);
    }
    const engine::Rect place = rect->ScreenRect();
    return place.Center();
}

void PlaySceneTest::Click(const engine::SceneObject& widget) {
    const glm::vec2 position = ScreenCenter(widget);
    game_->Input().QueuePointerDown(0, position);
    Step();
    game_->Input().QueuePointerUp(0, position);
    Step();
}
