// The level loader in a scene built like the game's: which level each request loads, the
// stored progress it keeps, the order of a load's steps, and what it reports to analytics.
#include "game/levels/LevelLoader.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "game/core/Channels.h"
#include "game/core/GameManager.h"
#include "game/core/RandomManager.h"
#include "game/core/Subscriptions.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLibrary.h"
#include "tests/support/GameSceneTest.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsProperties;
using engine::AnalyticsReport;
using engine::LogLevel;
using KV::LevelManagement::LevelLoader;
using KV::LevelManagement::LevelLoaderEvents;
using ::testing::ElementsAre;

// Shared by two tests: one expects this error, the other expects a warning in its place.
constexpr const char* notFound = "Did not find an unlocked level in the level list.";

// A level record read from JSON text, as the level library reads a file.
std::unique_ptr<LevelData> ReadLevel(std::unique_ptr<LevelData> level, std::string_view json) {
    // The level's name is used as the file name in messages, so a bad test record can be told from
    // the others.
    engine::RecordReader reader = engine::RecordReader::FromText(level->Name() + ".json", json);
    level->Read(reader);
    EXPECT_TRUE(reader.Finish()) << ::testing::PrintToString(reader.Errors());
    return level;
}

// Builds a plain LevelData. A test that needs a derived record calls ReadLevel with its own object
// instead.
std::unique_ptr<LevelData> MakeLevel(const std::string& name, std::string_view json) {
    return ReadLevel(std::make_unique<LevelData>(name), json);
}

// Base for the loader tests: three small levels in a main list, an analytics service that can be
// inspected, and helpers that assemble the scene and play the part of the buttons and the level
// controller. The scene, the log and the store come from GameSceneTest.
class LevelLoaderTest : public GameSceneTest {
protected:
    LevelLoaderTest() {
        engine::Analytics::Use(&analytics);
        // Gives Level_01 to Level_03 the seeds 100 to 102, so that each level deals from a seed of
        // its own.
        for (int i = 0; i < 3; ++i) {
            owned.push_back(
                MakeLevel("Level_0" + std::to_string(i + 1), R"({"seed": )" + std::to_string(100 + i) + "}"));
            // The list keeps plain pointers while owned holds the records. Each record has its own
            // allocation, so these pointers stay valid when owned grows.
            list.push_back(owned.back().get());
        }
        mainLevels = LevelDataContainer(list);
    }

    void TearDown() override {
        // The handlers capture the test and sometimes its local variables, so they are removed
        // before the scene is taken down and can hear nothing raised on the way.
        listening.RemoveAll();
        GameSceneTest::TearDown();
    }

    // The services as the game scene has them: GameManager first, opening straight into play,
    // then the random source, then the loader, created inactive and given its list.
    LevelLoader& Assemble(const LevelDataContainer* levels, bool withRandomManager = true) {
        // The object is created inactive so that the starting state is set before GameManager
        // wakes up and uses it.
        engine::SceneObject& game = Scene().CreateObject("GameManager", nullptr, false);
        game.AddComponent<GameManager>().StartingGameState = GameState::InGame;
        game.SetActive(true);
        if (withRandomManager) {
            Scene().CreateObject("RandomManager").AddComponent<KV::RandomManager>();
        }
        engine::SceneObject& object = Scene().CreateObject("LevelLoader", nullptr, false);
        LevelLoader& loader = object.AddComponent<LevelLoader>();
        // The list has to be in place before activation, because the loader unlocks the first
        // level at that moment and not on the first frame.
        loader.mainLevels = levels;
        object.SetActive(true);
        return loader;
    }
    LevelLoader& Assemble() { return Assemble(&mainLevels); }

    // Takes the scene's services away, as when the game ends; the store stays.
    void Disassemble() {
        // The loop walks a copy of the root list, so destroying objects cannot disturb the
        // iteration.
        for (engine::SceneObject* root : std::vector<engine::SceneObject*>(Scene().Roots())) {
            Scene().Destroy(*root);
        }
        // Completes the pending destruction at once. A loader still alive would make the next one
        // remove itself as a duplicate.
        Scene().FlushDestroyed();
    }

    // This helper and the three after it raise the channels the loader listens to, so tests drive
    // it through events, as the game does, rather than by calling its methods.
    void Win(const LevelData* level, int stars) {
        level->SetStarCount(stars); // the score keeper stores the stars before the level is cleared
        LevelControllerEvents::LevelCleared.Raise(level, nullptr);
    }
    void Lose(const LevelData* level) { LevelControllerEvents::LevelFailed.Raise(level, nullptr); }
    void Play(const LevelData* level) { HomeLevelSelectorEvents::ClickedPlayButton.Raise(level); }
    void Continue() { EndGameContinueButtonEvents::Clicked.Raise(); }

    // Returns the level names of the reports of one kind, oldest first, so that a test can compare
    // a whole sequence of starts or finishes.
    std::vector<std::string> Reported(std::string_view kind) const {
        std::vector<std::string> names;
        for (const AnalyticsReport& report : analytics.Recent()) {
            if (report.kind == kind) {
                names.push_back(report.levelName);
            }
        }
        return names;
    }
    std::vector<std::string> Started() const { return Reported("game_started"); }

    // Counts announcements from this call on. A test calls it before the first frame to include
    // the opening load, or later to leave it out; the counter is not reset here.
    void CountLoads() {
        listening.Add(LevelLoaderEvents::OnLoadLevelData, this, [this](const LevelData*) { ++loads; });
    }

    engine::Analytics analytics{std::filesystem::path()};
    // Declared ahead of the lists that point into it, so the records are destroyed after them.
    std::vector<std::unique_ptr<LevelData>> owned;
    std::vector<LevelData*> list;
    LevelDataContainer mainLevels;
    int loads = 0;
    Subscriptions listening;
};

TEST_F(LevelLoaderTest, AFirstRunUnlocksAndLoadsTheFirstShippedLevel) {
    KV::LevelManagement::LevelLibrary library;
    ASSERT_TRUE(library.Load(DECKLINE_DATA_DIR)) << ::testing::PrintToString(library.Errors());
    const LevelDataContainer& shipped = library.MainLevels();
    ASSERT_GE(shipped.Count(), 2);

    LevelLoader& loader = Assemble(&shipped);
    EXPECT_TRUE(shipped.GetLevelData(0)->Unlocked()) << "unlocked at creation, before the first frame";
    // Creation unlocks the first level alone; the second has to be earned.
    EXPECT_FALSE(shipped.GetLevelData(1)->Unlocked());
    EXPECT_EQ(loader.CurrentLevelData(), nullptr);

    Step();
    EXPECT_EQ(loader.CurrentLevelData(), shipped.GetLevelData(0));
    EXPECT_EQ(LevelLoader::LastLoadedLevelIndex(), 0);
    // An index of 0 could also be the fallback for a missing key, so the key itself shows that the
    // load stored something.
    EXPECT_TRUE(store.HasKey("LastLoadedLevelIndex"));
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    ASSERT_THAT(Started(), ElementsAre("0_Level_01"));
    // Level_01 deals Ace to Three on three lanes, 18 cells, three slots.
    EXPECT_EQ(analytics.Recent().back().properties, (AnalyticsProperties{{"LEVEL_INDEX", 0},
                                                                         {"LEVEL_NAME", "Level_01"},
                                                                         {"MATCH_PARAM", 3},
                                                                         {"LANE_WIDTH", 3},
                                                                         {"COLORS_COUNT", 3},
                                                                         {"SPAWN QUANTITY", 18}}));
}

TEST_F(LevelLoaderTest, AWinUnlocksTheNextLevelAndContinueLoadsIt) {
    LevelLoader& loader = Assemble();
    Step();
    Win(list[0], 3);
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_TRUE(list[1]->Unlocked());
    EXPECT_FALSE(list[2]->Unlocked());
    // The win at index 0 meets a stored value of 0, so the value moves on to 1.
    EXPECT_EQ(LevelLoader::GlobalLevelIndex(), 1);

    Continue();
    // Continue takes the level after the one just played: index 0 was won, so list[1] is loaded
    // and play resumes.
    EXPECT_EQ(loader.CurrentLevelData(), list[1]);
    EXPECT_EQ(LevelLoader::LastLoadedLevelIndex(), 1);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_THAT(Started(), ElementsAre("0_Level_01", "1_Level_02"));
    EXPECT_THAT(Reported("game_finished"), ElementsAre("0_Level_01"));
}

// The stored index rises by one when the level won is at or past it, and otherwise stays. Winning
// index 1 while at 0 gives 1, not 2; winning index 0 while at 2 leaves 2. The last level is no
// exception: winning index 2 while at 2 gives 3, one past the end of the list.
TEST_F(LevelLoaderTest, GlobalLevelIndexGrowsByOneOnlyForAWinAtOrBeyondIt) {
    Assemble();
    Step();
    const struct {
        const char* story;
        int stored;
        int won;
        int expected;
    } cases[] = {
        {"winning level 1 from the selector while at 0", 0, 1, 1},
        {"winning an earlier level again", 2, 0, 2},
        {"winning the level at the frontier", 1, 1, 2},
        {"winning the last level", 2, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Sets the starting point outright, so a row does not depend on what the previous one left
        // behind.
        LevelLoader::SetGlobalLevelIndex(c.stored);
        // The previous row ended on the win screen, so the level is started first to bring the
        // game back into play with that level loaded.
        Play(list[static_cast<std::size_t>(c.won)]);
        Win(list[static_cast<std::size_t>(c.won)], 1);
        EXPECT_EQ(LevelLoader::GlobalLevelIndex(), c.expected);
    }
    // Unlocking follows the level that was won and not the stored index: the win at index 0 opened
    // list[1], and a win at index 1 opened list[2].
    EXPECT_TRUE(list[1]->Unlocked());
    EXPECT_TRUE(list[2]->Unlocked());
}

TEST_F(LevelLoaderTest, ContinueAfterTheLastLevelLoadsNothing) {
    LevelLoader& loader = Assemble();
    Step();
    Play(list[2]);
    Win(list[2], 2);
    // Counting starts after the opening load and the Play, so the expected 0 concerns Continue
    // alone.
    CountLoads();
    Continue();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(loader.CurrentLevelData(), list[2]);
    EXPECT_EQ(LevelLoader::LastLoadedLevelIndex(), 2);
    // With no next level the loader also leaves the game state alone, so the win screen stays up.
    EXPECT_EQ(GameManager::CurrentState(), GameState::EndWin);
    EXPECT_THAT(Started(), ElementsAre("0_Level_01", "2_Level_03"));
}

TEST_F(LevelLoaderTest, ReportsNameTheLevelByItsPlaceAndListItsSixProperties) {
    engine::testing::TempFolder folder;
    // The file is set before the scene exists, so the report of the opening load lands in it as
    // well.
    analytics.SetFile(folder.Path() / "analytics.jsonl");
    // Two more levels put Level_05 at index 4, which makes the number in its report name differ
    // from the one in its own name.
    owned.push_back(MakeLevel("Level_04", "{}"));
    list.push_back(owned.back().get());
    owned.push_back(MakeLevel("Level_05", R"({"inventorySize": 3, "width": 5, "minValue": "Two",
                                             "maxValue": "Ten", "spawnQuantityLimit": 120})"));
    LevelData* level05 = owned.back().get();
    list.push_back(level05);
    // The fixture built its container from three levels, so it is built again from the longer list
    // before the loader gets it.
    mainLevels = LevelDataContainer(list);
    Assemble();
    Step();

    Play(level05);
    Lose(level05);
    Play(level05);
    Win(level05, 2);

    // The properties come from the record: the match parameter is the inventory size, the lane
    // width is the width and the spawn quantity is the spawn limit. The colours are counted with
    // both ends included, so Two to Ten gives 10 - 2 + 1 = 9.
    const AnalyticsProperties expected = {{"LEVEL_INDEX", 4},  {"LEVEL_NAME", "Level_05"},
                                          {"MATCH_PARAM", 3},  {"LANE_WIDTH", 5},
                                          {"COLORS_COUNT", 9}, {"SPAWN QUANTITY", 120}};
    // The opening load of Level_01 adds one report ahead of the four caused here, so the loop
    // below starts at 1.
    ASSERT_EQ(analytics.Recent().size(), 5u);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(analytics.Recent()[i].levelName, "4_Level_05");
        EXPECT_EQ(analytics.Recent()[i].properties, expected);
    }

    // The file holds the same reports, one line each, properties in the order above.
    std::istringstream text(engine::testing::ReadBytes(folder.Path() / "analytics.jsonl"));
    // ordered_json keeps the keys in file order. The plain json type sorts them by name, which
    // would hide a change of order.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        const char* kind;
        bool finished;
        bool completed;
        double score;
    } outcomes[] = {
        {"game_started", false, false, 0.0},
        {"game_finished", true, false, 0.0}, // a loss scores nothing
        {"game_started", false, false, 0.0},
        {"game_finished", true, true, 2.0}, // a win reports the stars stored for the level
    };
    for (std::size_t i = 0; i < std::size(outcomes); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::ordered_json& line = lines[i + 1];
        EXPECT_EQ(line["kind"], outcomes[i].kind);
        EXPECT_EQ(line["level"], "4_Level_05");
        // A start report does not carry a false "completed" value; the key is absent from it
        // altogether.
        EXPECT_EQ(line.contains("completed"), outcomes[i].finished);
        if (outcomes[i].finished) {
            EXPECT_EQ(line["completed"], outcomes[i].completed);
            EXPECT_EQ(line["score"].get<double>(), outcomes[i].score);
        }
        std::vector<std::string> keys;
        for (const auto& item : line["properties"].items()) {
            keys.push_back(item.key());
        }
        EXPECT_THAT(keys, ElementsAre("LEVEL_INDEX", "LEVEL_NAME", "MATCH_PARAM", "LANE_WIDTH",
                                      "COLORS_COUNT", "SPAWN QUANTITY"));
        EXPECT_EQ(line["properties"]["LEVEL_NAME"], "Level_05");
        EXPECT_EQ(line["properties"]["COLORS_COUNT"], 9);
        EXPECT_EQ(line["properties"]["SPAWN QUANTITY"], 120);
    }
    // The reports kept in memory must agree with the file: index 2 is the loss and index 4 is the
    // win.
    EXPECT_EQ(analytics.Recent()[4].score, 2.0f);
    EXPECT_EQ(analytics.Recent()[2].score, 0.0f);
    EXPECT_EQ(analytics.Recent()[2].levelComplete, false);
}

TEST_F(LevelLoaderTest, ARestartDealsTheSameLevelAgainFromItsSeed) {
    LevelLoader& loader = Assemble();
    Step();
    // Each call takes three numbers from the game's shared generator and so moves it on. Getting
    // the same three again later is possible only if the loader has seeded it anew.
    const auto firstDraws = [] {
        std::vector<int> draws;
        for (int i = 0; i < 3; ++i) {
            draws.push_back(KV::RandomManager::RNG()->NextRaw());
        }
        return draws;
    };
    // An independent generator with the seed of Level_01, 100, supplies the expected numbers.
    SubtractiveRandom fromSeed(100);
    const std::vector<int> dealt = {fromSeed.NextRaw(), fromSeed.NextRaw(), fromSeed.NextRaw()};
    EXPECT_EQ(firstDraws(), dealt);

    int stateChanges = 0;
    // Listening starts after the opening load, so only changes caused by the restart are counted.
    listening.Add(GameManager::GameStateChanged, this, [&](GameState) { ++stateChanges; });

    // During play: the state stays InGame, the game-state owner only warns.
    KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked.Raise();
    EXPECT_EQ(loader.CurrentLevelData(), list[0]);
    EXPECT_EQ(firstDraws(), dealt);
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_EQ(stateChanges, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Cannot set GameState to 'InGame', it is already the current state."));

    // From the end screen after a loss: back into play with the same deal.
    Lose(list[0]);
    // After the loss the game is on an end screen, so this restart does change the state, unlike
    // the one during play.
    EndGameRestartButtonEvents::Clicked.Raise();
    EXPECT_EQ(GameManager::CurrentState(), GameState::InGame);
    EXPECT_EQ(firstDraws(), dealt);
    // The opening load and both restarts are each reported as a start of their own.
    EXPECT_THAT(Started(), ElementsAre("0_Level_01", "0_Level_01", "0_Level_01"));
}

TEST_F(LevelLoaderTest, ALevelOutsideTheMainListIsNumberedMinusOne) {
    // This level is not part of mainLevels, so looking it up there gives -1.
    const auto foreign = MakeLevel("Daily", R"({"seed": 9})");
    LevelLoader& loader = Assemble();
    Step();
    Play(foreign.get());
    EXPECT_EQ(loader.CurrentLevelData(), foreign.get());
    // The -1 is stored like any other index, which is why the next start of the game has to cope
    // with it.
    EXPECT_EQ(LevelLoader::LastLoadedLevelIndex(), -1);
    EXPECT_EQ(analytics.Recent().back().levelName, "-1_Daily");
    EXPECT_EQ(analytics.Recent().back().properties.front(), (engine::AnalyticsProperty{"LEVEL_INDEX", -1}));

    Win(foreign.get(), 3);
    EXPECT_FALSE(list[1]->Unlocked()) << "winning it unlocks nothing";
    // An index of -1 lies below the stored 0, so the win does not move it.
    EXPECT_EQ(LevelLoader::GlobalLevelIndex(), 0);
    EXPECT_EQ(analytics.Recent().back().levelName, "-1_Daily");
}

TEST_F(LevelLoaderTest, NoLevelAtTheStoredIndexOpensTheLastUnlockedLevel) {
    const struct {
        const char* story;
        // The list has indexes 0 to 2, so -1 and 3 are the nearest values outside it on either
        // side.
        int stored;
    } cases[] = {
        {"the last level played was not in the list", -1},
        {"the list got shorter", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Both rows share one fixture, so the log and the counter are cleared to keep the first
        // row's results out of the second.
        log.Clear();
        loads = 0;
        // The first level is unlocked at creation, so unlocking this one as well makes index 1 the
        // last unlocked level and tells the fallback apart from simply opening level 0.
        list[1]->SetUnlocked(true);
        // The index has to be stored before the first frame, when the loader reads it to choose
        // the opening level.
        LevelLoader::SetLastLoadedLevelIndex(c.stored);
        CountLoads();
        LevelLoader& loader = Assemble();
        Step();
        EXPECT_FALSE(log.Contains(LogLevel::Error, notFound));
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning,
                         fmt::format("The level loaded last (index {}) is not in the main level list of {} "
                                     "levels; the game opens on {}, the last unlocked level.",
                                     c.stored, list.size(), list[1]->Name())));
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(loader.CurrentLevelData(), list[1]);
        // The fallback level replaces the unusable index, so the next start finds a valid one.
        EXPECT_EQ(LevelLoader::LastLoadedLevelIndex(), 1);
        // Without this the next row would add a second counting handler, and one load would count
        // as two.
        listening.RemoveAll();
        Disassemble();
    }
}

TEST_F(LevelLoaderTest, WithNothingLoadedRestartWarnsAndContinueGoesToTheFurthestLevel) {
    // Before the first frame nothing is loaded yet.
    LevelLoader& loader = Assemble();
    // Nothing has been loaded yet, so this count also covers the opening frame if one were run;
    // the test does not run one.
    CountLoads();
    KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked.Raise();
    EndGameRestartButtonEvents::Clicked.Raise();
    EXPECT_EQ(loads, 0);
    // One warning for each of the two restart buttons.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot restart: no level has been loaded yet."));

    // With no current level to go on from, Continue falls back on this stored index, so 2 must
    // lead to list[2].
    LevelLoader::SetGlobalLevelIndex(2);
    Continue();
    EXPECT_EQ(loader.CurrentLevelData(), list[2]);
    EXPECT_EQ(loads, 1);
}

TEST_F(LevelLoaderTest, LoadingRunsItsStepsInOrder) {
    // A level that notes when it is asked to prepare itself.
    struct PreparedLevel : LevelData {
        using LevelData::LevelData;
        // Initialize is const, so the counter it raises has to be mutable.
        void Initialize() const override { ++prepared; }
        mutable int prepared = 0;
    };
    // ReadLevel is used because MakeLevel would create a plain LevelData, without the override
    // that counts.
    owned.push_back(ReadLevel(std::make_unique<PreparedLevel>("Level_04"), "{}"));
    auto* prepared = static_cast<PreparedLevel*>(owned.back().get());
    // A seed that no other level here has, so matching numbers can only come from this level.
    prepared->SetSeed(777);
    list.push_back(prepared);
    mainLevels = LevelDataContainer(list);
    LevelLoader& loader = Assemble();
    Step();

    // The checks sit inside the handler and would be skipped without a sound if it were not
    // called; this flag reveals that.
    bool heard = false;
    // The handler runs in the middle of the load, so its checks see which steps are already done
    // and which are still to come.
    listening.Add(LevelLoaderEvents::OnLoadLevelData, this, [&](const LevelData* level) {
        heard = true;
        EXPECT_EQ(level, prepared);
        EXPECT_EQ(prepared->prepared, 1) << "the level prepared itself first";
        // One number from the shared generator is compared with the first number of a new one
        // seeded with 777, so the seeding must be done and nothing drawn since.
        EXPECT_EQ(KV::RandomManager::RNG()->NextRaw(), SubtractiveRandom(777).NextRaw())
            << "re-seeded from the level's seed before the announcement";
        EXPECT_EQ(LevelLoader::LastLoadedLevelIndex(), 3) << "its index is stored before the announcement";
        EXPECT_EQ(loader.CurrentLevelData(), list[0]) << "listeners still see the level being left";
        EXPECT_THAT(Started(), ElementsAre("0_Level_01")) << "the start is reported after the announcement";
    });
    Play(prepared);
    EXPECT_TRUE(heard);
    // Once Play returns the load is complete, and the current level has changed over after the
    // announcement.
    EXPECT_EQ(loader.CurrentLevelData(), prepared);
    EXPECT_THAT(Started(), ElementsAre("0_Level_01", "3_Level_04"));
}

TEST_F(LevelLoaderTest, WithoutARandomManagerNothingIsLoaded) {
    // Subscribed before the scene is assembled, so no load from creation onwards could go
    // unnoticed.
    CountLoads();
    LevelLoader& loader = Assemble(&mainLevels, false);
    Step();
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "Cannot load Level_01: there is no RandomManager in the scene to deal its board."));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(loader.CurrentLevelData(), nullptr);
    // The missing generator is noticed before the index is stored, so a failed load leaves the
    // saved progress untouched.
    EXPECT_FALSE(store.HasKey("LastLoadedLevelIndex"));
    EXPECT_TRUE(analytics.Recent().empty());
}

TEST_F(LevelLoaderTest, AnEmptyOrMissingMainListUnlocksAndLoadsNothing) {
    const LevelDataContainer empty;
    const struct {
        const char* story;
        const LevelDataContainer* levels;
    } cases[] = {{"an empty list", &empty}, {"no list", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        log.Clear();
        // The loader reports a missing first level as soon as it becomes active, and the failed
        // search for an unlocked level follows on the first frame; hence the Step between the two
        // checks.
        Assemble(c.levels);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "The main level list is empty, so there is no first level to unlock."));
        Step();
        EXPECT_TRUE(log.Contains(LogLevel::Error, notFound));
        // Continue without a list has to pass quietly and leave no level loaded.
        Continue();
        // The loader itself stays in place; it merely has no level.
        EXPECT_EQ(LevelLoader::Instance()->CurrentLevelData(), nullptr);
        // The second row needs a scene without a living loader, or its own would be turned away as
        // a duplicate.
        Disassemble();
    }
    EXPECT_TRUE(analytics.Recent().empty());
}

TEST_F(LevelLoaderTest, DisablingRemovesExactlyItsSevenHandlers) {
    LevelLoader& loader = Assemble();
    Step();
    // The channels carry different arguments, so pointers to their common base let one array hold
    // them all.
    const ChannelBase* channels[] = {
        &GameManager::GameStateChanged,
        &HomeLevelSelectorEvents::ClickedPlayButton,
        &KV::Scripts::UI::Buttons::InGameRestartButtonEvents::Clicked,
        &EndGameRestartButtonEvents::Clicked,
        &EndGameContinueButtonEvents::Clicked,
        &LevelControllerEvents::LevelCleared,
        &LevelControllerEvents::LevelFailed,
    };
    // Other objects may listen to the same channels, so the numbers are taken beforehand and
    // compared afterwards instead of being fixed.
    std::vector<std::size_t> enabled;
    for (const ChannelBase* channel : channels) {
        enabled.push_back(channel->ListenerCount());
    }
    loader.SetEnabled(false);
    for (std::size_t i = 0; i < std::size(channels); ++i) {
        SCOPED_TRACE(i);
        // Each channel has to lose exactly one listener: a difference of 0 means a handler left
        // behind, and 2 means that someone else's was removed.
        EXPECT_EQ(channels[i]->ListenerCount() + 1, enabled[i]);
    }
    Play(list[2]);
    // The disabled loader does not hear the button, so the level from the opening load stays
    // current.
    EXPECT_EQ(loader.CurrentLevelData(), list[0]);

    // Enabling has to subscribe again, which the next Play proves by getting through.
    loader.SetEnabled(true);
    Play(list[2]);
    EXPECT_EQ(loader.CurrentLevelData(), list[2]);
}

TEST_F(LevelLoaderTest, ASecondLoaderRemovesItselfWithoutUnlockingItsList) {
    LevelLoader& first = Assemble();
    const auto other = MakeLevel("Other_01", "{}");
    const LevelDataContainer otherLevels({other.get()});
    engine::SceneObject& object = Scene().CreateObject("SecondLoader", nullptr, false);
    // The second loader gets a list of its own, so any unlocking it did would show on a level the
    // first loader does not know.
    object.AddComponent<LevelLoader>().mainLevels = &otherLevels;
    object.SetActive(true);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "SingletonBehaviour of LevelLoader already exists, aborting creation of a new instance."));
    EXPECT_FALSE(other->Unlocked());
    Step();
    EXPECT_EQ(LevelLoader::Instance(), &first);
    // Only the first loader's handler remains, so one press of Continue cannot load two levels.
    EXPECT_EQ(EndGameContinueButtonEvents::Clicked.ListenerCount(), 1u);
    // A single start shows that the rejected loader did not load anything on the first frame
    // either.
    EXPECT_THAT(Started(), ElementsAre("0_Level_01"));
}

} // namespace
