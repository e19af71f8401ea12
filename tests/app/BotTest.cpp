// The bot: what it sees of the board, what the greedy strategy taps in each situation, that it
// taps only during play, and that it plays the real game at a human pace through finger-downs.
#include "app/Bot.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "tests/support/PlaySceneTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/core.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr auto Ace = EntityValue::Ace;
constexpr auto Two = EntityValue::Two;
constexpr auto Three = EntityValue::Three;
constexpr auto Freeze = EntityValue::Freeze;
constexpr auto Rewind = EntityValue::Rewind;
constexpr auto Bomb = EntityValue::Bomb;
// Stands for an empty cell in the layouts below.
constexpr std::nullopt_t none = std::nullopt;

// Three lanes of three rows that stay where they are, the bar on the player's side of the line;
// each test lays the cards out itself.
constexpr std::string_view restingBoard =
    R"({"seed": 5, "scrollGrid": false, "width": 3, "height": 3, "spawnQuantityLimit": 9,
        "minValue": "Ace", "maxValue": "Ace", "inventoryVerticalOffset": -6,
        "freezeRate": 0, "rewindRate": 0, "bombRate": 0})";

// Depth of the board's front row: well clear of the line, or less than a row from it (and
// still where a tap reaches it).
constexpr float farFromTheLine = 11.0f;
constexpr float closeToTheLine = 5.0f;

using Row = std::array<std::optional<EntityValue>, 3>;

// The tests work on cards they lay out themselves: LayOut replaces the dealt board with known
// rows, so a card can be named by its lane x and its row y counted from the line.
class BotTest : public PlaySceneTest {
protected:
    // Runs before every test body, so even a test that loads another level starts from the resting
    // board.
    BotTest() { LoadRecord(restingBoard); }

    // Rows from the line outward, every other cell emptied; the game packs the lanes against
    // the far end of the board, and the board is then moved so that the front row's cells rest
    // at `depth`.
    void LayOut(float depth, const std::vector<Row>& rows) {
        WaitForFlights(); // the deal settles first
        for (const KV::Grid::GridCell* cell : Game().Grid().Cells()) {
            const glm::ivec2 at = cell->GridPosition();
            // A layout may have fewer rows than the board: with two rows given, the cells of row 2
            // get nullopt. The lane is not checked the same way, so the board must be no wider
            // than the three entries of a Row.
            const bool laid = at.y < static_cast<int>(rows.size());
            PutCard(at.x, at.y,
                    laid ? rows[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)]
                         : std::nullopt);
        }
        // Packing can set cards moving, so the wait after it lets them come to rest before a test
        // looks at the board or taps.
        Game().Grid().LineGravity(EntityValue::Ace);
        WaitForFlights();
        engine::Transform& board = Game().Grid().GetTransform();
        // Shifts the whole board by the difference between the wanted depth and where cell (0, 0)
        // is now: with the cell at 8 and a depth of 5, the board moves by -3. Only z changes, so
        // the lanes keep their place across the screen.
        board.SetPosition(board.Position() +
                          glm::vec3(0.0f, 0.0f, depth - Cell(0, 0)->GetTransform().Position().z));
    }

    // Matches the very card, not its value, together with where it is seen. A card the bot doesn't
    // see at all therefore fails for both values of `inBar`, which is why the flight check below
    // asks twice.
    static bool Sees(const std::vector<Bot::SeenCard>& seen, const Item* card, bool inBar) {
        return std::any_of(seen.begin(), seen.end(), [card, inBar](const Bot::SeenCard& sight) {
            return sight.card == card && sight.inBar == inBar;
        });
    }
};

TEST_F(BotTest, SeesTheCardsATapWouldReachAndNoCardInFlight) {
    LayOut(farFromTheLine, {{Ace, Two, Three}, {Two, Ace, Three}});
    Bot bot(Game(), BotStrategy::Greedy, 1);
    // Kept as a pointer because the tap takes the card out of this cell; the later looks must
    // follow the same card into the bar.
    Item* card = CardAt(0, 0);
    std::vector<Bot::SeenCard> seen = bot.Look();
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(Sees(seen, card, false));

    Tap(*card);
    StepSeconds(0.2f); // half way
    EXPECT_FALSE(Sees(bot.Look(), card, false)) << "flying into the bar, its tap volume is off";
    EXPECT_FALSE(Sees(bot.Look(), card, true));
    WaitForFlights();
    EXPECT_TRUE(Sees(bot.Look(), card, true)) << "landed in the bar";

    Game().Grid().GetTransform().SetPosition({0.0f, 0.0f, 200.0f});
    seen = bot.Look();
    // Stops the test here on a wrong count, because front() below needs at least one entry.
    ASSERT_EQ(seen.size(), 1u) << "the board is off the screen; the bar is not";
    EXPECT_EQ(seen.front().card, card);
}

// One case of the greedy choice test. Places are {lane, row} as dealt, and they keep naming the
// same card after the taps have moved it.
struct Situation {
    const char* name;
    float depth;
    std::vector<Row> rows;
    // Dealt places of the cards tapped first, in order; a flight is waited for after each tap
    // unless the next one follows at once.
    struct Tap {
        glm::ivec2 card;
        bool wait = true;
    };
    // Empty when the bot is to judge the board just as it was laid.
    std::vector<Tap> taps;
    // The dealt place of the card the greedy bot taps next; none when it waits.
    std::optional<glm::ivec2> chosen;
};

class GreedyChoiceTest : public BotTest, public ::testing::WithParamInterface<Situation> {};

// Asks the bot for its decision directly, through Look and Choose, so neither its think time nor a
// tap of its own plays a part.
TEST_P(GreedyChoiceTest, TapsTheCardThatHelps) {
    const Situation& situation = GetParam();
    LayOut(situation.depth, situation.rows);
    // Filled before the first tap, since tapped cards leave their cells. A second tap on {1, 0}
    // thus reaches the card in the bar and sends it home.
    std::map<std::pair<int, int>, Item*> dealt;
    for (int y = 0; y < static_cast<int>(situation.rows.size()); ++y) {
        for (int x = 0; x < 3; ++x) {
            dealt[{x, y}] = CardAt(x, y);
        }
    }
    for (const Situation::Tap& tap : situation.taps) {
        Tap(*dealt.at({tap.card.x, tap.card.y}));
        // Without the wait the next tap comes while this card is still flying, which is how a case
        // gets two flights to overlap.
        if (tap.wait) {
            WaitForFlights();
        }
    }
    // Created only after the taps, so the choice rests on the board and bar as they are now.
    Bot bot(Game(), BotStrategy::Greedy, 1);
    const std::vector<Bot::SeenCard> seen = bot.Look();
    // Lists what the bot saw, with places and distances, to explain a failed case; the trace below
    // is printed only with a failure.
    std::string sight;
    for (const Bot::SeenCard& card : seen) {
        sight += fmt::format("{} of ({}, {}){} at {:.1f}; ", engine::NameOf(card.card->Value()),
                             card.card->GridPosition().x, card.card->GridPosition().y,
                             card.inBar ? " in the bar" : "", card.distance);
    }
    SCOPED_TRACE("it sees " + sight);
    const std::optional<Bot::SeenCard> choice = bot.Choose(seen);
    if (!situation.chosen) {
        // The message reads `choice` only when the expectation fails, and then it holds a card.
        EXPECT_FALSE(choice.has_value()) << "it taps the " << engine::NameOf(choice->card->Value());
        return;
    }
    // Has to be fatal, because the lines below read the chosen card.
    ASSERT_TRUE(choice.has_value());
    const Item* expected = dealt.at({situation.chosen->x, situation.chosen->y});
    EXPECT_EQ(choice->card, expected)
        << "it taps the " << engine::NameOf(choice->card->Value()) << " of " << choice->card->GridPosition().x
        << ", " << choice->card->GridPosition().y;
}

// Fields are name, depth, rows, taps, chosen; the first row is the one nearest the line. In the
// first case Two appears three times, at (2, 0), (0, 1) and (2, 1), against two Aces and one
// Three, and (2, 0) is the Two in the front row. In the waiting case the only Ace is already in
// the bar and no other is in sight, so nothing is chosen. The names become the test names, so they
// must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Bot, GreedyChoiceTest,
    ::testing::Values(Situation{"TheValueWithTheMostCardsInSightNearestTheLineFirst",
                                farFromTheLine,
                                {{Ace, Three, Two}, {Two, Ace, Two}},
                                {},
                                glm::ivec2{2, 0}},
                      Situation{"TheValueAlreadyInTheBar",
                                farFromTheLine,
                                {{Ace, Two, Two}, {Two, Ace, Three}},
                                {{{0, 0}}},
                                glm::ivec2{1, 1}},
                      Situation{"WaitsWhenNothingInSightCompletesTheBar",
                                farFromTheLine,
                                {{Ace, Two, Two}, {Two, Two, Three}},
                                {{{0, 0}}},
                                std::nullopt},
                      Situation{"SpecialCardsAreKeptWhileTheLineIsFar",
                                farFromTheLine,
                                {{Ace, Freeze, Bomb}, {Ace, Two, Ace}},
                                {},
                                glm::ivec2{0, 0}},
                      Situation{"AFreezeWhenACardIsCloseToTheLine",
                                closeToTheLine,
                                {{Ace, Two, Three}, {Bomb, Freeze, Two}},
                                {},
                                glm::ivec2{1, 1}},
                      Situation{"ARewindWhenACardIsCloseToTheLine",
                                closeToTheLine,
                                {{Ace, Two, Three}, {Rewind, Bomb, Two}},
                                {},
                                glm::ivec2{0, 1}},
                      Situation{"ABombWhenTheFrontCardIsClose",
                                closeToTheLine,
                                {{Ace, Two, Three}, {Ace, Bomb, Two}},
                                {},
                                glm::ivec2{1, 1}},
                      Situation{"TheValueOfTheCardCloseToTheLine",
                                closeToTheLine,
                                {{Ace, none, none}, {Two, Two, Two}},
                                {},
                                glm::ivec2{0, 0}},
                      Situation{"ABarCardGoesHomeSoTheBarCanTakeTheCardCloseToTheLine",
                                closeToTheLine,
                                {{Two, Three, Two}, {Ace, Three, Two}},
                                {{{0, 1}}},
                                glm::ivec2{0, 1}},
                      Situation{"AFullBarThatDidNotMatchIsEmptiedFromTheLastSlot",
                                farFromTheLine,
                                {{Ace, Ace, Ace}, {Ace, Two, Two}},
                                // The middle card goes home while the last slot fills; the fourth Ace then
                                // fills the bar, but it did not land in the last slot.
                                {{{0, 0}}, {{1, 0}}, {{2, 0}, false}, {{1, 0}}, {{0, 1}}},
                                glm::ivec2{2, 0}}),
    [](const ::testing::TestParamInfo<Situation>& param) { return std::string(param.param.name); });

TEST_F(BotTest, TapsOnlyWhileTheGameIsInPlay) {
    LayOut(farFromTheLine, {{Ace, Two, Three}, {Two, Ace, Three}});
    // Counted at the input system, apart from the bot's own tally, so the two can be compared.
    int fingers = 0;
    const engine::ListenerId listener =
        Game().Input().AddFingerDownListener([&fingers](const engine::Finger&) { ++fingers; });
    Bot bot(Game(), BotStrategy::Random, 3);
    // The bot acts before each step, in the same order as in the level test below. The cast drops
    // a part frame.
    const auto play = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frame); ++i) {
            bot.BeforeFrame();
            Step();
        }
    };
    // The cards are laid out and in reach, so the game state is what must hold the bot back for
    // these two seconds.
    GameManager::SetGameState(GameState::Home);
    play(2.0f);
    EXPECT_EQ(fingers, 0);
    EXPECT_EQ(bot.Taps(), 0);
    EXPECT_TRUE(BarCards().empty());

    GameManager::SetGameState(GameState::InGame);
    play(1.0f);
    EXPECT_GT(fingers, 0);
    // One finger-down for each tap the bot counts: no tap bypasses the input system and none is
    // counted twice.
    EXPECT_EQ(bot.Taps(), fingers);
    // The listener refers to the local `fingers` and the game outlives this body, so it must be
    // gone before the body ends.
    Game().Input().RemoveFingerDownListener(listener);
}

// Plays a real level for 30 seconds of scene time and judges the bot by its finger-downs alone:
// how long each is held and how far apart they come.
TEST_F(BotTest, PlaysALevelThroughFingersAtAHumanPace) {
    LoadLevel("Level_01");
    std::vector<double> downs;
    // Takes the scene's clock, not the computer's, so the gaps don't depend on how fast the test
    // runs.
    const engine::ListenerId listener = Game().Input().AddFingerDownListener(
        [this, &downs](const engine::Finger&) { downs.push_back(Scene().Clock().time); });
    int matches = 0;
    Subscriptions listening;
    listening.Add(LevelControllerEvents::MatchCompleted, this, [&matches](EntityValue) { ++matches; });
    Bot bot(Game(), BotStrategy::Greedy, 7);
    for (int i = 0; i < static_cast<int>(30.0f / frame); ++i) {
        // If a finger is held after the step, the list must have grown during that same step. A
        // finger still down from an earlier frame leaves the count unchanged and fails.
        const std::size_t before = downs.size();
        bot.BeforeFrame();
        Step();
        if (Game().Input().IsPointerHeld()) {
            ASSERT_GT(downs.size(), before) << "the finger comes up the frame after it went down";
        }
    }
    EXPECT_GT(matches, 0) << "the taps played the game";
    // Three downs give two gaps, the fewest that can differ from each other.
    ASSERT_GE(downs.size(), 3u);
    EXPECT_EQ(bot.Taps(), static_cast<int>(downs.size()));
    std::set<long> gaps;
    for (std::size_t i = 1; i < downs.size(); ++i) {
        const double gap = downs[i] - downs[i - 1];
        // The small allowance absorbs rounding in the clock's times.
        EXPECT_GE(gap, static_cast<double>(Bot::minThinkTime) - 1e-4);
        // Counted in whole frames, so rounding can't pass for variety: gaps of 41.999 and 42.001
        // frames both become 42 and leave one entry in the set.
        gaps.insert(std::lround(gap / static_cast<double>(frame)));
    }
    EXPECT_GT(gaps.size(), 1u) << "the think time varies";
    // Both handlers write to locals of this body, so they are taken off before those locals go.
    listening.RemoveAll();
    Game().Input().RemoveFingerDownListener(listener);
}

} // namespace
