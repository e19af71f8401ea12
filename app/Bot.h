// A player made of code: it plays the real game through taps only, so that every rule runs as it
// does for a person. Before each frame it looks at the board the way a player does (the cards
// whose tap volume a ray from the game camera through their place on the screen meets first;
// a card in flight has its volume off and is not seen), thinks for a while, then puts a finger
// down on the chosen card's place on the screen for one frame and lifts it the next. It taps
// only while the game is in play (InGame) and never where the interface covers the screen; while
// the game is paused it does nothing at all, so a run with pauses plays as one without.
//
// Strategies:
//   greedy  fills the bar with one value: the value already in the bar, else the value with
//           the most cards in sight (ties: the value whose card is nearest the limit line,
//           then the bot's own random), always taking the card of that value nearest the
//           line. A Freeze or Rewind in sight is used when a normal card is close to the line;
//           a Bomb when the front card is close or the bar cannot be completed. Bar cards go
//           home when their value can no longer be completed from what is in sight: the bar
//           is full and did not match, or a card of another value is about to reach the line
//           and none of the bar's value is in sight. Cards past the line are lost already and
//           are left alone.
//   random  taps any card in sight, on the board or in the bar.
// Between two taps it thinks for a time drawn from its seed (0.15 to 0.35 seconds of game
// time), so two greedy runs with different seeds play differently.
#pragma once

#include "game/cards/EntityValue.h"
#include "game/core/SubtractiveRandom.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

class GameScene;
class Item;

enum class BotStrategy { Greedy, Random };

// "greedy", "random".
std::string_view BotStrategyName(BotStrategy strategy);
std::optional<BotStrategy> ParseBotStrategy(std::string_view name);

class Bot {
public:
    // Seconds of game time between two taps. Each bot plays at a pace of its own, drawn once
    // from its seed between the fastest and the slowest (players differ), and every tap takes
    // that pace give or take a quarter.
    static constexpr float fastestPace = 0.35f;
    static constexpr float slowestPace = 1.0f;
    static constexpr float paceSpread = 0.25f;
    static constexpr float minThinkTime = fastestPace * (1.0f - paceSpread);
    // Seconds of game time before it looks again when it found nothing worth a tap.
    static constexpr float glanceTime = 0.1f;
    // A normal card nearer the limit line than this many rows of the level is close to it.
    static constexpr float closeRows = 1.0f;

    // One card in sight: where to tap it, and how far it is from the limit line (world units
    // of depth, negative once past it).
    struct SeenCard {
        Item* card = nullptr;
        glm::vec2 screen{0.0f};
        float distance = 0.0f;
        bool inBar = false;
    };

    Bot(GameScene& game, BotStrategy strategy, std::uint32_t seed);

    // Call once before every frame of play: lifts the finger of the last tap, and once the
    // think time has passed, with the game in play, chooses a card and puts a finger down on it
    // for this frame's input.
    void BeforeFrame();

    BotStrategy Strategy() const { return strategy_; }
    // Fingers put down so far.
    int Taps() const { return taps_; }
    // Its pace: seconds of game time a tap takes on average.
    float Pace() const { return pace_; }

    // What a player sees now: every card of the board and the bar that a tap would reach, board
    // cards first in the board's order, then the bar in slot order.
    std::vector<SeenCard> Look() const;
    // The card the strategy would tap now, given what is seen; none when it would wait.
    std::optional<SeenCard> Choose(const std::vector<SeenCard>& seen);

    // Shared with the play fixture of the tests.
    // Where the card's tap volume shows on the screen through the game camera, in pixels.
    static glm::vec2 ScreenPosition(const GameScene& game, const Item& card);
    // The point is inside the game camera's picture.
    static bool OnScreen(const GameScene& game, glm::vec2 screen);
    // The card whose tap volume a ray from the game camera through the point meets first;
    // nullptr when the ray meets something else first, or nothing.
    static Item* CardUnder(const GameScene& game, glm::vec2 screen);

private:
    std::optional<SeenCard> ChooseGreedy(const std::vector<SeenCard>& seen);
    std::optional<SeenCard> ChooseRandom(const std::vector<SeenCard>& seen);
    // Of the candidates, the one nearest the line; exact ties by the bot's random.
    std::optional<SeenCard> Nearest(const std::vector<SeenCard>& candidates);
    float Distance(const Item& card) const;
    float ThinkTime();

    GameScene& game_;
    BotStrategy strategy_;
    SubtractiveRandom random_;
    double nextTapTime_ = 0.0; // game time, seconds
    std::optional<glm::vec2> fingerDown_;
    int taps_ = 0;
    float pace_ = fastestPace;
};
