// Pause in the assembled game: every way in (P, Escape, the pause button, the window losing the
// focus) and out (P, Escape, Resume, a tap on the veil), what a paused game refuses to do, the
// pause page's Restart and Home, the moments when no pause is possible, and whole bot runs with
// pauses scattered through them that end exactly as the same runs without.
#include "app/Bot.h"
#include "app/GamePages.h"
#include "app/GameScene.h"
#include "app/PauseOverlay.h"
#include "app/SimulateVerb.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelData.h"
#include "game/rules/GameTimer.h"
#include "game/rules/LevelController.h"
#include "game/rules/LifeManager.h"
#include "game/rules/PauseController.h"
#include "game/ui/UIMultiPageInformationMenu.h"
#include "tests/support/PlaySceneTest.h"

#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Key;

// What must stand still while the game is paused: the clock, the countdown, where every card is
// and how far every tween has come, the lives.
struct Frozen {
    double time = 0.0;
    // Compared beside the time, so a frame that ran without moving the clock would still show as a
    // difference.
    std::uint64_t frames = 0;
    std::string countdown;
    // The raw value next to its text: a drift too small to change the displayed countdown still
    // breaks the comparison.
    float secondsLeft = 0.0f;
    // Positions in the order of the walk, with no card named, so a card that appears, vanishes or
    // changes its place in the order also counts as a change.
    std::vector<glm::vec3> cards;
    std::vector<double> tweens;
    int lives = 0;
    // Compares member by member and exactly, floats included, with no tolerance. A member added to
    // the struct joins the comparison by itself, but Take must fill it.
    bool operator==(const Frozen&) const = default;
};

// Walks depth first, a parent before its children. An inactive object ends its branch, so cards
// below it are left out even when they are active themselves.
void CollectCards(const engine::SceneObject& object, std::vector<glm::vec3>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (object.GetComponent<Item>() != nullptr) {
        out.push_back(object.GetTransform().Position());
    }
    for (const engine::Transform* child : object.GetTransform().Children()) {
        CollectCards(child->Object(), out);
    }
}

Frozen Take(GameScene& game) {
    Frozen frozen;
    frozen.time = game.Scene().Clock().time;
    frozen.frames = game.Scene().Clock().frameCount;
    frozen.countdown = game.Countdown().countdownText->GetText();
    frozen.secondsLeft = game.Countdown().CurrentTime();
    for (const engine::SceneObject* root : game.Scene().Roots()) {
        CollectCards(*root, frozen.cards);
    }
    frozen.tweens = game.Tweens().PlayTimes();
    frozen.lives = game.Lives().ActiveLifeCount();
    return frozen;
}

// Sees a flying card through the cell that holds it; one in flight that no cell holds goes
// unnoticed. Null cells are skipped.
bool AnyCardFlying(const GameScene& game) {
    for (const KV::Grid::GridCell* cell : game.Grid().Cells()) {
        Item* card = nullptr;
        if (cell != nullptr && cell->GetEntity(card) && card->IsFlying()) {
            return true;
        }
    }
    return false;
}

class PauseTest : public PlaySceneTest {
protected:
    // Listens from before the first level is loaded, so `heard` also holds whatever a test does
    // early on. Tests that judge one stretch alone clear it first.
    PauseTest() {
        listening.Add(PauseControllerEvents::PauseChanged, this,
                      [this](bool paused) { heard.push_back(paused); });
    }
    // The callback captures this fixture, so it is removed before the base class tears down; pause
    // changes raised from there on are not recorded.
    void TearDown() override {
        listening.RemoveAll();
        PlaySceneTest::TearDown();
    }

    const PauseOverlay& Overlay() { return Game().Pages().pauseOverlay; }
    PauseController& Controller() { return *Overlay().controller; }
    // Asks the hierarchy rather than the page's own flag: a page under a hidden parent counts as
    // not shown.
    bool Shown() { return Overlay().page->ActiveInHierarchy(); }

    // A key pressed for one frame and released in the next.
    void Press(Key key) {
        // The key is up again when this returns, so two calls with the same key, as in "P, then
        // P", make two separate presses. Two frames go by in each call.
        Game().Input().QueueKeyDown(key);
        Step();
        Game().Input().QueueKeyUp(key);
        Step();
    }
    // A press and release at a point of the screen (pixels, bottom-left origin).
    void ClickAt(glm::vec2 at) {
        Game().Input().QueuePointerDown(0, at);
        Step();
        Game().Input().QueuePointerUp(0, at);
        Step();
    }
    // Leaves the window without the focus; the caller gives it back.
    void LoseFocus() {
        Scene().SetApplicationFocus(false);
        Step();
    }

    std::vector<bool> heard; // PauseChanged, in order
    Subscriptions listening;
};

// One level serves the four ways in turn, so each way has to leave the game running for the next.
TEST_F(PauseTest, EveryWayInStopsTimeUntilTheirWayOutAndComingBackDoesNotResume) {
    struct Way {
        const char* name;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    // The buttons are looked up when a lambda runs, not when the table is built, which happens
    // before the level is loaded.
    const std::vector<Way> ways{
        {"P, then P", [this] { Press(Key::P); }, [this] { Press(Key::P); }},
        {"Escape, then Escape", [this] { Press(Key::Escape); }, [this] { Press(Key::Escape); }},
        {"the pause button, then Resume", [this] { Click(*Game().Pages().pause); },
         [this] { Click(*Overlay().resume); }},
        // The veil's corner, away from the panel in the middle.
        {"the focus lost, then a tap on the veil", [this] { LoseFocus(); },
         [this] {
             ClickAt({30.0f, 30.0f});
         }},
    };
    LoadLevel("Level_03");
    StepSeconds(3.0f);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        heard.clear();
        way.pause();
        ASSERT_TRUE(Controller().IsPaused());
        EXPECT_TRUE(Scene().IsPaused());
        EXPECT_TRUE(Shown());
        EXPECT_EQ(heard, std::vector<bool>{true});

        const Frozen before = Take(Game());
        // Just the last way took the focus away, but the same call after the others must not
        // resume either.
        Scene().SetApplicationFocus(true); // back at the window: still paused
        Step(120);
        EXPECT_TRUE(Controller().IsPaused());
        EXPECT_EQ(Take(Game()), before) << "something moved while paused";

        way.resume();
        EXPECT_FALSE(Controller().IsPaused());
        EXPECT_FALSE(Scene().IsPaused());
        EXPECT_FALSE(Shown());
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        Step(60);
        // 60 steps stand for one second: with 170 s left at the pause, about 169 s are expected.
        // The two frames of slack leave room for those the way out itself runs.
        EXPECT_NEAR(Game().Countdown().CurrentTime(), before.secondsLeft - 1.0f, 2.0f * frame)
            << "the countdown goes on from where it stood";
    }
}

TEST_F(PauseTest, KeysAndTapsOfAPausedGameDoNothingToThePlay) {
    LoadLevel("Level_03");
    StepSeconds(3.0f);
    Press(Key::P);
    ASSERT_TRUE(Controller().IsPaused());
    const Frozen before = Take(Game());
    Press(Key::Return); // wins a level in play at once
    Press(Key::O);      // opens the information pages
    EXPECT_TRUE(Controller().IsPaused());
    // The two presses ran four frames, and the snapshot must still match exactly.
    EXPECT_EQ(Take(Game()), before);

    // A tap where a card lies lands on the veil: it resumes, and the card stays where it is.
    Item* card = nullptr;
    // Picks the first card that is at rest and on the screen. The null test on `card` keeps that
    // first choice while the loop runs on.
    for (const KV::Grid::GridCell* cell : Game().Grid().Cells()) {
        Item* held = nullptr;
        if (card == nullptr && cell != nullptr && cell->GetEntity(held) && !held->IsFlying() &&
            Bot::OnScreen(Game(), ScreenPosition(*held))) {
            card = held;
        }
    }
    ASSERT_NE(card, nullptr);
    ClickAt(ScreenPosition(*card));
    EXPECT_FALSE(Controller().IsPaused());
    // Play goes on for half a second before the checks, because a key or tap stored up during the
    // pause would take effect only now.
    Step(30);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame) << "Return while paused won the level";
    EXPECT_FALSE(card->inInventory) << "the tap reached the card under the veil";
    EXPECT_TRUE(BarCards().empty());
    EXPECT_FALSE(Game().Pages().information->GetCanvas()->Enabled())
        << "O while paused opened the information pages";
}

TEST_F(PauseTest, RestartAndHomeOnThePausePageDoWhatTheInGameButtonsDo) {
    const LevelData& level = LoadLevel("Level_03");
    StepSeconds(5.0f);
    const std::string loading = "Loading level " + level.Name() + " (LevelData)";
    // Counts over the whole log since the test began, so a restart shows as one more than before.
    const auto loads = [&] {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            count += entry.text == loading ? 1 : 0;
        }
        return count;
    };
    // Also proves that the text matches the log's wording; if that wording changes, the test stops
    // here instead of miscounting the restart.
    ASSERT_EQ(loads(), 1);

    Press(Key::P);
    Click(*Overlay().restart);
    EXPECT_EQ(loads(), 2) << "the level starts again";
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Game().Countdown().CurrentTime(), level.GameTime(), 2.0f * frame) << "a fresh countdown";
    Step(60);
    // Sixty frames take one second off; asking for 0.9 leaves a tenth of a second of slack.
    EXPECT_LT(Game().Countdown().CurrentTime(), level.GameTime() - 0.9f) << "and it runs";

    Press(Key::Escape);
    Click(*Overlay().home);
    EXPECT_EQ(GameManager::CurrentState(), GameState::Home);
    EXPECT_FALSE(Controller().IsPaused());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Game().Grid().Cells().begin(), Game().Grid().Cells().end()) << "the level is cleared away";
    StepSeconds(1.0f);
    // Two pauses, two resumes: Restart and Home each report the end of the pause once, and the
    // extra second would bring out a late repeat.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PauseTest, NoPauseOffThePlayOrInTheSecondBeforeTheWin) {
    struct Moment {
        const char* name;
        std::function<void()> reach;
        GameState state;
    };
    // The last entry is still InGame, so the refusal there cannot come from the game state alone.
    // It must stay last, because the check after the loop looks at the win it leaves pending.
    const std::vector<Moment> moments{
        {"the home page", [this] { Click(*Game().Pages().goHome); }, GameState::Home},
        {"the win page", [this] { Press(Key::Return); }, GameState::EndWin},
        {"the lose page",
         [this] {
             for (int life = 0; life < 3; ++life) {
                 Game().Lives().OnRemoveLife();
             }
         },
         GameState::EndLose},
        // The last cards gone: the win follows one second later.
        {"the second before the win",
         [this] {
             for (KV::Grid::GridCell* cell : Game().Grid().Cells()) {
                 if (cell != nullptr) {
                     PutCard(cell->GridPosition().x, cell->GridPosition().y, std::nullopt);
                 }
             }
             // Cards taken out by hand complete no match, so the rules are told of one directly,
             // with the board already empty.
             Game().Rules().OnMatchCompleted(EntityValue::Ace);
         },
         GameState::InGame},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        LoadLevel("Level_02");
        StepSeconds(2.0f);
        moment.reach();
        Step();
        ASSERT_EQ(GameManager::CurrentState(), moment.state);
        heard.clear();
        Press(Key::P);
        Press(Key::Escape);
        // The step after `reach`, two key presses and this take six frames, about a tenth of a
        // second, so the pending win is still ahead when the pause is refused.
        LoseFocus();
        // Asked directly as well, past keys and focus, so the refusal is shown to be the
        // controller's own.
        EXPECT_FALSE(Controller().Pause());
        EXPECT_FALSE(Controller().IsPaused());
        EXPECT_FALSE(Scene().IsPaused());
        EXPECT_FALSE(Shown());
        EXPECT_TRUE(heard.empty());
        Scene().SetApplicationFocus(true);
        // Longer than the one second the win waits, so a win held up by the attempts would be
        // missing at the end.
        StepSeconds(1.5f); // the win comes, the pages settle
    }
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin) << "the pending win was not held up";
}

// Whole levels played by the greedy bot, once straight through and once paused again and again
// (by P, by Escape, by the window losing the focus) while cards fly: nothing moves during a
// pause, and both runs end the same.
class PausedRunTest : public GameSceneTest {};

TEST_F(PausedRunTest, ABotRunPausedAgainAndAgainEndsExactlyAsWithoutPauses) {
    struct Case {
        const char* level;
        std::uint32_t seed;
    };
    for (const Case& c : {Case{"Level_03", 2}, Case{"Level_16", 1}}) {
        SCOPED_TRACE(c.level);
        RunOptions options;
        options.seed = c.seed;
        RunReport straight;
        double straightTime = 0.0;
        {
            // The block ends the first game before the second is built, since GameManager's state
            // is reached without naming a game. The report and the clock time are copied out
            // first.
            GameScene game(GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
            const LevelData* level = game.Levels().FindLevel(c.level);
            ASSERT_NE(level, nullptr);
            straight = PlayRun(game, *level, options);
            straightTime = game.Scene().Clock().time;
        }

        int played = 0;
        int lastPause = 0;
        int pauses = 0;
        int pausesInFlight = 0;
        int pausedFrames = 0;
        std::optional<Frozen> frozen;
        std::optional<Key> held;
        // Set after the straight run, which therefore had no callback. The counters it captures
        // live until the second run is over.
        options.afterFrame = [&](GameScene& game) {
            ++played;
            engine::InputSystem& input = game.Input();
            // Releases the key one callback after its press, paused or not, so the next press of
            // that key is a new one.
            if (held) {
                input.QueueKeyUp(*held);
                held.reset();
            }
            if (game.Scene().IsPaused()) {
                const Frozen now = Take(game);
                // The first paused frame is the reference and the later ones are compared with it:
                // a pause of 90 frames gives 89 comparisons.
                if (!frozen) {
                    frozen = now;
                    pausesInFlight += !now.tweens.empty() && AnyCardFlying(game) ? 1 : 0;
                } else {
                    ASSERT_EQ(now, *frozen) << "paused frame " << pausedFrames;
                }
                if (++pausedFrames == 90) {
                    // The key that ends a pause is the other one than its number would open with:
                    // pause 1 opens with P and closes with Escape, pause 2 the reverse.
                    held = pauses % 2 == 0 ? Key::P : Key::Escape;
                    input.QueueKeyDown(*held);
                }
                return;
            }
            frozen.reset();
            pausedFrames = 0;
            PauseController& pause = *game.Pages().pauseOverlay.controller;
            // `played` counts paused frames too and the gap runs from the request, so a pause
            // asked for at frame 301 allows the next from frame 602, after roughly 210 frames of
            // play.
            if (played - lastPause > 300 && AnyCardFlying(game) && pause.CanPause()) {
                lastPause = played;
                ++pauses;
                // Pause 1 comes by P, 2 by Escape, 3 by the lost focus, 4 by Escape again, 5 by P.
                if (pauses % 3 == 0) {
                    game.Scene().SetApplicationFocus(false);
                } else {
                    held = pauses % 2 == 0 ? Key::Escape : Key::P;
                    input.QueueKeyDown(*held);
                }
            }
        };
        GameScene game(GameSceneOptions{DECKLINE_DATA_DIR, {}, {}});
        const RunReport paused = PlayRun(game, *game.Levels().FindLevel(c.level), options);

        // Three is the least that uses each way in once.
        EXPECT_GE(pauses, 3);
        EXPECT_GE(pausesInFlight, 3) << "pauses with cards in flight and tweens running";
        EXPECT_EQ(paused.result, straight.result);
        EXPECT_EQ(paused.reason, straight.reason);
        // Compared exactly, like the clock below: one frame of play too many or too few would
        // show.
        EXPECT_EQ(paused.seconds, straight.seconds);
        EXPECT_EQ(paused.lives, straight.lives);
        EXPECT_EQ(paused.stars, straight.stars);
        EXPECT_EQ(paused.taps, straight.taps);
        EXPECT_EQ(paused.matches, straight.matches);
        // Three pauses add some 270 frames to the run, and none of them may add to the clock.
        EXPECT_EQ(game.Scene().Clock().time, straightTime);
    }
}

} // namespace
