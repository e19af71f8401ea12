// The headless play fixture: the game scene exactly as the program assembles it (app/GameScene),
// built over the fixture's scene with the shipped data folder, progress in memory and analytics
// off, and stepped once so that the game has entered play on its first level. Tests then load
// the level they want and play it the way a player does: a finger goes down at a card's place on
// the screen, seen through the game camera, and the frame runs.
#pragma once

#include "app/GameScene.h"
#include "game/cards/EntityValue.h"
#include "tests/support/GameSceneTest.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Item;

namespace engine {
class SceneObject;
}
class LevelData;

namespace KV::Grid {
class GridCell;
}

class PlaySceneTest : public GameSceneTest {
protected:
    PlaySceneTest();
    void TearDown() override;

    GameScene& Game() { return *game_; }

    // Loads a shipped level of the main list through the level loader.
    const LevelData& LoadLevel(std::string_view name);
    // Loads a level record written in the test (JSON text, as a file in data/levels holds it).
    const LevelData& LoadRecord(std::string_view json, const std::string& name = "Level_Test");

    // Steps whole frames of 1/60 s until `seconds` of game time have passed.
    void StepSeconds(float seconds);
    // Steps until no card is in flight and no tween of the 3D scene runs (cells sliding too;
    // the interface's own tweens do not count); fails the test when that takes longer than
    // `limit` seconds.
    void WaitForFlights(float limit = 5.0f);

    // The board cell at a grid position, nullptr off the board.
    KV::Grid::GridCell* Cell(int x, int y);
    // The card of a board cell, nullptr for an empty cell.
    Item* CardAt(int x, int y);
    // The board cards of a value that sit on the board (not in the bar), in the board's order.
    std::vector<Item*> BoardCards(EntityValue value);
    // The first of those; fails the test when there is none.
    Item& FindCard(EntityValue value);
    // The cards of the bar, in slot order.
    std::vector<Item*> BarCards();

    // One board cell as dealt: its grid position and, when it holds a card, the card's value,
    // resting offset and yaw (degrees).
    struct DealtCell {
        glm::ivec2 position{0};
        std::optional<EntityValue> value;
        glm::vec3 offset{0.0f};
        float yaw = 0.0f;
        bool operator==(const DealtCell&) const = default;
    };
    // The board in its list order.
    std::vector<DealtCell> DealtBoard();
    // Replaces what a board cell holds: a card of `value` (dealt silently, drawing its placement
    // from the level random source) or, with none, nothing. Gives the new card.
    Item* PutCard(int x, int y, std::optional<EntityValue> value);

    // Where the card's tap volume shows on the screen, through the game camera.
    glm::vec2 ScreenPosition(const Item& card);
    // Taps the card as a player does: a finger goes down at its place on the screen and the
    // frame runs; the finger comes up in the next frame. Checks first that the card is on the
    // screen and is what a ray through that point meets first.
    void Tap(const Item& card);
    // A finger down at a screen point, one frame.
    void TapScreen(glm::vec2 position);
    // Presses and releases an interface element as a player does: the finger goes down at the
    // middle of its place on the screen, the frame runs, the finger comes up there and the frame
    // runs again (a button clicks on that release).
    void Click(const engine::SceneObject& widget);
    // The middle of an interface element on the screen; fails the test for an object without a
    // layout rectangle.
    glm::vec2 ScreenCenter(const engine::SceneObject& widget);

private:
    std::unique_ptr<GameScene> game_;
    std::vector<std::unique_ptr<LevelData>> records_;
};
