// Playing a level through real taps in the game scene as the program assembles it: a finger goes
// down over a card, the ray from the game camera finds it, and the card, the bar and the board
// answer through their channels. Matches, mixed bars, a full bar, ignored taps, bombs, restarts.
#include "engine/media/CameraRig.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <array>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ranges>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using KV::Grid::GridCell;
using KV::Grid::InventoryManager;
using ::testing::ElementsAre;

// A 3 x 3 board at rest, its bar in front of the limit line, without special cards unless a
// case asks for them.
std::string Level(std::string_view fields) {
    return fmt::format(R"({{"seed": 31, "scrollGrid": false, "width": 3, "height": 3, "spawnQuantityLimit": 9,
        "inventoryVerticalOffset": -6, "freezeRate": 0, "rewindRate": 0, {}}})",
                       fields);
}

// What the channels of play carried during a test.
struct Heard {
    std::vector<Item*> landed; // InventoryManager.CheckMatch, in order
    std::vector<EntityValue> matched;
    std::vector<std::array<float, 3>> shakes;
    std::vector<int> destroyed;
    std::vector<EntityValue> barExplosions;
    int praise = 0;
    Subscriptions listening;

    void Listen() {
        listening.Add(InventoryManager::CheckMatch, this, [this](Item* card) { landed.push_back(card); });
        listening.Add(LevelControllerEvents::MatchCompleted, this,
                      [this](EntityValue value) { matched.push_back(value); });
        listening.Add(CameraControllerEvents::CameraShake, this,
                      [this](float amplitude, float frequency, float duration) {
                          shakes.push_back({amplitude, frequency, duration});
                      });
        listening.Add(LevelControllerEvents::ManyDestroyed, this,
                      [this](int count) { destroyed.push_back(count); });
        listening.Add(InventoryManager::ExplodeItems, this,
                      [this](EntityValue value) { barExplosions.push_back(value); });
        listening.Add(InGameFeedbackTextEvents::ShowSpriteFeedback, this, [this] { ++praise; });
    }
    void Stop() { listening.RemoveAll(); }
    long Landings(const Item* card) const { return std::count(landed.begin(), landed.end(), card); }
};

class PlayTest : public PlaySceneTest {
protected:
    PlayTest() { heard.Listen(); }
    void TearDown() override {
        heard.Stop();
        PlaySceneTest::TearDown();
    }

    // The board cards of a value nearest the player first (the board at rest shows them all).
    std::vector<Item*> Nearest(EntityValue value) {
        std::vector<Item*> cards = BoardCards(value);
        std::stable_sort(cards.begin(), cards.end(), [](const Item* a, const Item* b) {
            return a->GetTransform().Position().z < b->GetTransform().Position().z;
        });
        return cards;
    }

    // Every lane's cards sit against the far end of the board, one row spacing apart.
    void ExpectPackedLanes() {
        const KV::Grid::GridManager& grid = Game().Grid();
        const float rowSpacing = grid.GetLevelData()->HeightSpacing();
        for (int x = 0; x < grid.Width(); ++x) {
            float depth = rowSpacing * static_cast<float>(grid.Height() - 1);
            for (int y = grid.Height() - 1; y >= 0; --y) {
                if (CardAt(x, y) != nullptr) {
                    EXPECT_EQ(Cell(x, y)->GetTransform().LocalPosition().z, depth)
                        << "cell " << x << ", " << y;
                    depth -= rowSpacing;
                }
            }
        }
    }

    bool HomeHolds(const Item& card) {
        const GridCell* home = card.cell.Get();
        Item* held = nullptr;
        return home != nullptr && home->GetEntity(held) && held == &card;
    }

    Heard heard;
};

TEST_F(PlayTest, TheBarIsRebuiltCentredInFrontOfTheBoard) {
    struct Case {
        const char* name;
        const char* fields;
        glm::vec3 barPosition;
        float containerX;
        float slotSpacing;
        int slots;
        float pontonWidth;
    };
    const Case cases[] = {
        {"three slots on three lanes",
         R"("width": 3, "height": 3, "spawnQuantityLimit": 9, "widthSpacing": 4, "inventorySize": 3,
            "inventorySpacing": 4, "inventoryVerticalOffset": -6)",
         {4.0f, 0.0f, -6.0f},
         -4.0f,
         4.0f,
         3,
         10.0f},
        {"four slots on five lanes of an inverted level",
         R"("width": 5, "height": 4, "spawnQuantityLimit": 20, "widthSpacing": 2, "inventorySize": 4,
            "inventorySpacing": 3, "inventoryVerticalOffset": 1.7, "invertLevel": true)",
         {4.0f, 0.0f, -1.7f},
         -4.5f,
         3.0f,
         4,
         10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecord(fmt::format(
            R"({{"seed": 3, "scrollGrid": false, "minValue": "Ace", "maxValue": "Two",
            "freezeRate": 0, "rewindRate": 0, "bombRate": 0, {}}})",
            c.fields));
        InventoryManager& bar = Game().Inventory();
        EXPECT_EQ(bar.Width(), c.slots);
        const glm::vec3 position = bar.GetTransform().Position();
        EXPECT_FLOAT_EQ(position.x, c.barPosition.x);
        EXPECT_FLOAT_EQ(position.z, c.barPosition.z);
        EXPECT_FLOAT_EQ(bar.inventoryCellsContainer.Get()->GetTransform().LocalPosition().x, c.containerX);
        EXPECT_FLOAT_EQ(bar.pontonObject.Get()->GetTransform().LocalScale().x, c.pontonWidth);
        int i = 0;
        for (const GridCell* slot : bar.Cells()) {
            EXPECT_EQ(slot->GridPosition(), glm::ivec2(i, 1));
            EXPECT_EQ(slot->GetTransform().LocalPosition(),
                      glm::vec3(c.slotSpacing * static_cast<float>(i), 0.0f, 0.0f));
            EXPECT_FALSE(slot->HasEntity());
            ++i;
        }
        EXPECT_EQ(i, c.slots);
    }
}

TEST_F(PlayTest, EqualCardsMatchWhenTheLastSlotFills) {
    for (const int slots : {3, 1}) {
        SCOPED_TRACE(fmt::format("{} slots", slots));
        LoadRecord(
            Level(fmt::format(R"("inventorySize": {}, "minValue": "Seven", "maxValue": "Eight")", slots)));
        WaitForFlights();
        heard.Stop();
        heard = Heard{};
        heard.Listen();
        const std::vector<Item*> sevens = Nearest(EntityValue::Seven);
        ASSERT_GE(static_cast<int>(sevens.size()), slots);
        for (int i = 0; i < slots; ++i) {
            Tap(*sevens[static_cast<std::size_t>(i)]);
            WaitForFlights();
            if (i + 1 < slots) { // a landing in a bar that is not full changes nothing
                EXPECT_EQ(static_cast<int>(BarCards().size()), i + 1);
                EXPECT_TRUE(heard.matched.empty());
                EXPECT_TRUE(heard.shakes.empty());
            }
        }
        EXPECT_THAT(heard.matched, ElementsAre(EntityValue::Seven));
        EXPECT_EQ(heard.praise, 1);
        EXPECT_TRUE(BarCards().empty());
        for (int i = 0; i < slots; ++i) {
            const Item* card = sevens[static_cast<std::size_t>(i)];
            EXPECT_FALSE(Game().Pool().IsInUse(card->Object()))
                << "matched card " << i << " was not returned";
        }
        ExpectPackedLanes(); // the match closed up the lanes
    }
}

TEST_F(PlayTest, AMixedBarGoesHomeWithAShakeTheFlyingCardAtOnce) {
    LoadRecord(Level(R"("inventorySize": 3, "minValue": "Seven", "maxValue": "Eight")"));
    WaitForFlights();
    Item& seven = *Nearest(EntityValue::Seven).front();
    Item& eight = *Nearest(EntityValue::Eight).front();
    Tap(seven);
    Tap(eight); // the Seven is still on its way
    const engine::Sequence towardBar = eight.CurrentSequence();
    ASSERT_TRUE(towardBar.IsPlaying());

    bool eightWasFlying = false;
    bool leftItsPath = false;
    float shakeGain = 0.0f;
    // Heard after the bar's own handler, which empties the bar at the Seven's landing.
    Subscriptions listening;
    listening.Add(InventoryManager::CheckMatch, &eight, [&](Item* landed) {
        if (landed == &seven && !eightWasFlying) {
            eightWasFlying = eight.IsFlying();
            leftItsPath = !towardBar.IsActive() &&
                          &eight.GetTransform().Parent()->Object() == &eight.cell.Get()->Object();
            shakeGain = Game().Rig().AmplitudeGain();
        }
    });
    WaitForFlights();
    listening.RemoveAll();

    EXPECT_TRUE(eightWasFlying);
    EXPECT_TRUE(leftItsPath);
    EXPECT_EQ(shakeGain, 2.0f);
    ASSERT_EQ(heard.shakes.size(), 1u);
    EXPECT_EQ(heard.shakes[0], (std::array<float, 3>{2.0f, 1.0f, 0.1f}));
    EXPECT_EQ(Game().Rig().AmplitudeGain(), 0.0f); // the shake is over
    // The Seven landed twice (in its slot, then home); the Eight only once, at home.
    EXPECT_EQ(heard.Landings(&seven), 2);
    EXPECT_EQ(heard.Landings(&eight), 1);
    EXPECT_TRUE(heard.matched.empty());
    EXPECT_TRUE(BarCards().empty());
    for (const Item* card : {&seven, &eight}) {
        EXPECT_FALSE(card->inInventory);
        EXPECT_TRUE(HomeHolds(*card));
        EXPECT_EQ(card->GetTransform().LocalPosition(), glm::vec3(0.0f)); // the centre of its cell
    }
}

TEST_F(PlayTest, AFullBarRefusesCardsAndMatchesOnlyWhenItsLastSlotLands) {
    LoadRecord(Level(R"("inventorySize": 3, "minValue": "Seven", "maxValue": "Seven")"));
    WaitForFlights();
    const std::vector<Item*> sevens = Nearest(EntityValue::Seven);
    ASSERT_GE(sevens.size(), 5u);
    Item& a = *sevens[0];
    Item& b = *sevens[1];
    Item& c = *sevens[2];
    Item& d = *sevens[3];
    Item& e = *sevens[4];

    Tap(a);
    Tap(b);
    WaitForFlights();
    Tap(c); // into the last slot
    Tap(b); // b goes home while c flies: the middle slot is free again
    WaitForFlights();
    Tap(d); // fills the middle slot: the bar is full and uniform, but d is not in the last slot
    WaitForFlights();
    EXPECT_THAT(BarCards(), ElementsAre(&a, &d, &c));
    EXPECT_TRUE(heard.matched.empty());

    log.Clear();
    Tap(e);
    Tap(e);
    int full = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        full += entry.text == "INVENTORY FULL" ? 1 : 0;
    }
    EXPECT_EQ(full, 2);
    EXPECT_FALSE(e.inInventory);
    EXPECT_FALSE(e.IsFlying());
    EXPECT_TRUE(HomeHolds(e));

    Tap(c); // the last slot empties...
    WaitForFlights();
    Tap(e); // ...and its landing there completes the match
    WaitForFlights();
    EXPECT_THAT(heard.matched, ElementsAre(EntityValue::Seven));
    EXPECT_TRUE(BarCards().empty());
}

TEST_F(PlayTest, TapsCountOnlyInPlayAndAwayFromTheInterface) {
    struct Case {
        const char* name;
        GameState state;
        bool overInterface;
        bool taken;
    };
    const Case cases[] = {
        {"in play", GameState::InGame, false, true},
        {"on the home screen", GameState::Home, false, false},
        {"on an end screen", GameState::EndWin, false, false},
        {"under an interface element", GameState::InGame, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRecord(Level(R"("inventorySize": 3, "minValue": "Seven", "maxValue": "Eight")"));
        WaitForFlights();
        if (c.state != GameState::InGame) {
            GameManager::SetGameState(c.state);
        }
        engine::SceneObject* overlay = nullptr;
        if (c.overInterface) {
            overlay = &Scene().CreateObject("Overlay");
            overlay->AddComponent<engine::Canvas>();
            overlay->AddComponent<engine::RectTransform>();
            engine::SceneObject& cover = Scene().CreateObject("Cover", &overlay->GetTransform());
            cover.AddComponent<engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            cover.AddComponent<engine::Image>();
        }
        Item& card = *Nearest(EntityValue::Seven).front();
        if (c.overInterface) {
            TapScreen(ScreenPosition(card)); // Tap would refuse a card under the interface
        } else {
            Tap(card);
        }
        WaitForFlights();
        EXPECT_EQ(card.inInventory, c.taken);
        EXPECT_EQ(BarCards().size(), c.taken ? 1u : 0u);

        if (overlay != nullptr) {
            Scene().Destroy(*overlay);
            Step();
        }
        if (c.state != GameState::InGame) {
            GameManager::SetGameState(GameState::InGame);
        }
    }
}

TEST_F(PlayTest, AFlyingCardCannotBeTappedButALandedOneGoesHome) {
    LoadRecord(Level(R"("inventorySize": 3, "minValue": "Seven", "maxValue": "Eight")"));
    WaitForFlights();
    Item& card = *Nearest(EntityValue::Seven).front();
    Tap(card);
    Step();                          // the flight has begun: its first step switched the tap volume off
    TapScreen(ScreenPosition(card)); // the ray passes through the flying card
    EXPECT_TRUE(card.inInventory);
    WaitForFlights();
    EXPECT_EQ(BarCards(), std::vector<Item*>{&card});
    Tap(card);
    WaitForFlights();
    EXPECT_FALSE(card.inInventory);
    EXPECT_TRUE(BarCards().empty());
    EXPECT_TRUE(HomeHolds(card));
}

TEST_F(PlayTest, ABombTakesEveryCardOfTheFrontValueFromBarAndBoard) {
    LoadRecord(Level(R"("inventorySize": 3, "minValue": "Seven", "maxValue": "Seven", "bombRate": 0)"));
    WaitForFlights();
    std::vector<Item*> sevens = Nearest(EntityValue::Seven);
    ASSERT_EQ(sevens.size(), 9u);
    Tap(*sevens[0]);
    Tap(*sevens[1]);
    WaitForFlights();
    // A Bomb near the player, an Eight at the far end; the front card is a Seven of the bar.
    const glm::ivec2 bombPlace = sevens[2]->GridPosition();
    Item& bomb = *PutCard(bombPlace.x, bombPlace.y, EntityValue::Bomb);
    const glm::ivec2 eightPlace = sevens[8]->GridPosition();
    Item& eight = *PutCard(eightPlace.x, eightPlace.y, EntityValue::Eight);
    Item* front = nullptr;
    ASSERT_TRUE(Game().Grid().GetFrontCell()->GetEntity(front));
    ASSERT_EQ(front->Value(), EntityValue::Seven);
    const std::vector<Item*> boardSevens = BoardCards(EntityValue::Seven);
    ASSERT_EQ(boardSevens.size(), 5u);
    std::vector<glm::vec3> places;
    for (const Item* card : boardSevens) {
        places.push_back(card->GetTransform().Position());
    }

    Tap(bomb);
    // The bar's count first, then the board's; a bar card is counted once.
    EXPECT_THAT(heard.barExplosions, ElementsAre(EntityValue::Seven));
    EXPECT_THAT(heard.destroyed, ElementsAre(2, 5));
    EXPECT_TRUE(BarCards().empty());
    EXPECT_TRUE(BoardCards(EntityValue::Seven).empty());
    EXPECT_FALSE(Cell(bombPlace.x, bombPlace.y)->HasEntity());
    // The board's cards leave one after another, 0.05 seconds apart.
    Step(2);
    EXPECT_NE(boardSevens[0]->GetTransform().Position(), places[0]);
    EXPECT_EQ(boardSevens[1]->GetTransform().Position(), places[1]);
    Step(2);
    EXPECT_NE(boardSevens[1]->GetTransform().Position(), places[1]);
    EXPECT_EQ(boardSevens[2]->GetTransform().Position(), places[2]);

    WaitForFlights();
    for (const Item* card : sevens) {
        if (card != sevens[2] && card != sevens[8]) {
            EXPECT_FALSE(Game().Pool().IsInUse(card->Object()));
        }
    }
    EXPECT_FALSE(Game().Pool().IsInUse(bomb.Object()));
    EXPECT_TRUE(HomeHolds(eight));
}

TEST_F(PlayTest, ABombWithoutANormalCardOnTheBoardTakesNothing) {
    LoadRecord(Level(R"("inventorySize": 3, "minValue": "Ace", "maxValue": "Ace", "bombRate": 100)"));
    WaitForFlights();
    ASSERT_TRUE(Game().Grid().BoardCleared());
    const std::vector<Item*> bombs = Nearest(EntityValue::Bomb);
    ASSERT_EQ(bombs.size(), 9u);

    Tap(*bombs[0]);
    WaitForFlights();
    EXPECT_TRUE(heard.barExplosions.empty());
    EXPECT_TRUE(heard.destroyed.empty()); // the level rules are not asked again
    EXPECT_EQ(BoardCards(EntityValue::Bomb).size(), 8u);
    EXPECT_FALSE(Game().Pool().IsInUse(bombs[0]->Object())); // the tapped bomb itself flew off
}

TEST_F(PlayTest, ARestartDealsTheSameBoardAndEmptiesTheBar) {
    LoadRecord(Level(R"("inventorySize": 3, "minValue": "Seven", "maxValue": "Eight")"));
    const std::vector<DealtCell> dealt = DealtBoard();
    WaitForFlights();
    const std::vector<Item*> sevens = Nearest(EntityValue::Seven);
    Tap(*sevens[0]);
    WaitForFlights();
    Tap(*sevens[1]); // still flying when the level restarts

    KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked.Raise();
    EXPECT_EQ(DealtBoard(), dealt);
    EXPECT_TRUE(BarCards().empty());
    EXPECT_EQ(static_cast<int>(std::ranges::distance(Game().Inventory().Cells())), 3);

    // Nothing of the last board's flights carries the new cards off: each rests at its offset.
    heard.landed.clear();
    WaitForFlights();
    EXPECT_TRUE(heard.landed.empty());
    for (const GridCell* cell : Game().Grid().Cells()) {
        Item* card = nullptr;
        if (cell->GetEntity(card)) {
            EXPECT_EQ(card->GetTransform().LocalPosition(), card->randomPosOffset);
            EXPECT_FALSE(card->inInventory);
        }
    }
}

} // namespace
