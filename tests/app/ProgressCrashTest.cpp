// The player's progress survives the game being killed at any moment. A child process plays the
// assembled game headless with its progress in an SQLite file, wins level after level with the
// Return shortcut and, right after the frame in which LevelController.LevelCleared was raised,
// writes "won N" to a pipe. The parent kills it with SIGKILL at a random moment, reopens the
// store and checks that every win it heard of is stored (the next level unlocked, the player's
// frontier past it) and that the store opened as it was, with nothing moved aside. The next
// child carries on from that frontier, so later kills land on a store that was itself killed.
//
// The levels are tiny records written for the test, forty of them, so that the number of wins is
// the same whatever the shipped list holds. DECKLINE_CRASH_ROUNDS sets the number of kills (the
// suite runs a few dozen; a person runs thousands).
#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/SqliteStore.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"
#include "game/levels/LevelDataContainer.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/LevelLoader.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <poll.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int levelCount = 40;

std::string LevelName(int index) {
    return fmt::format("Crash_{:02}", index + 1);
}

// A data folder with the shipped card, cell and curve records and a main list of tiny levels.
void WriteDataFolder(const fs::path& folder) {
    fs::create_directories(folder / "levels");
    for (const fs::directory_entry& entry : fs::directory_iterator(DECKLINE_DATA_DIR)) {
        if (entry.path().filename() != "levels") {
            fs::create_directory_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
        }
    }
    std::string list = R"({"levels": [)";
    for (int i = 0; i < levelCount; ++i) {
        list += fmt::format("{}\"{}\"", i == 0 ? "" : ", ", LevelName(i));
        engine::testing::WriteBytes(
            folder / "levels" / (LevelName(i) + ".json"),
            fmt::format(R"({{"seed": {}, "width": 3, "height": 2, "spawnQuantityLimit": 6,
                                                    "minValue": "Ace", "maxValue": "Two"}})",
                        100 + i));
    }
    engine::testing::WriteBytes(folder / "levels" / "main.json", list + "]}");
}

void WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // One short write is atomic on a pipe: the parent never reads half a line.
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        _exit(4);
    }
}

// The child: plays from the player's frontier to the last level, winning each with Return.
// Never returns.
[[noreturn]] void PlayAndWin(const fs::path& dataFolder, const fs::path& storeFile, int fd) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    GameScene game(GameSceneOptions{dataFolder, storeFile, {}});
    engine::Scene& scene = game.Scene();
    const float frame = 1.0f / 60.0f;
    bool cleared = false;
    Subscriptions listening;
    listening.Add(LevelControllerEvents::LevelCleared, &cleared,
                  [&cleared](const LevelData*, LevelController*) { cleared = true; });
    scene.Step(frame); // the game enters play on the level loaded last
    const LevelDataContainer& levels = game.Levels().MainLevels();
    WriteLine(fd, "ready");
    for (int index = KV::LevelManagement::LevelLoader::GlobalLevelIndex(); index < levels.Count(); ++index) {
        game.Loader().LoadLevel(levels.GetLevelData(index));
        scene.Step(frame);
        cleared = false;
        for (int tries = 0; !cleared && tries < 10; ++tries) {
            game.Input().QueueKeyDown(engine::Key::Return);
            scene.Step(frame);
            game.Input().QueueKeyUp(engine::Key::Return);
            scene.Step(frame);
        }
        if (!cleared) {
            _exit(5);
        }
        WriteLine(fd, fmt::format("won {}", index));
    }
    WriteLine(fd, "all");
    _exit(0); // as abrupt as a kill: nothing is closed
}

struct Round {
    std::vector<int> wins;
    bool ready = false;
    bool finished = false;               // the child won the last level before the kill
    std::chrono::microseconds played{0}; // from ready to the end of the pipe
    int status = 0;
};

// Reads whole lines from the pipe into the round; false at the end of the pipe.
bool ReadLines(int fd, std::string& pending, Round& round) {
    char buffer[512];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) {
        return got < 0 && errno == EAGAIN;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line == "ready") {
            round.ready = true;
        } else if (line == "all") {
            round.finished = true;
        } else if (line.rfind("won ", 0) == 0) {
            round.wins.push_back(std::stoi(line.substr(4)));
        }
    }
    return true;
}

// Starts a child and kills it `delay` after it is ready (or after it starts, for a kill during
// start-up), then collects every line it wrote.
Round PlayAndKill(const fs::path& dataFolder, const fs::path& storeFile, std::chrono::microseconds delay,
                  bool duringStartUp) {
    Round round;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return round;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        PlayAndWin(dataFolder, storeFile, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    std::string pending;
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + (duringStartUp ? delay : std::chrono::seconds(30));
    bool open = true;
    Clock::time_point readyAt;
    while (open && Clock::now() < deadline) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&wait, 1, static_cast<int>(left.count()) + 1);
        const bool wasReady = round.ready;
        open = ReadLines(pipeEnds[0], pending, round);
        if (!wasReady && round.ready) {
            readyAt = Clock::now();
            if (!duringStartUp) {
                deadline = readyAt + delay;
            }
        }
    }
    if (round.ready) {
        round.played = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - readyAt);
    }
    kill(child, SIGKILL);
    waitpid(child, &round.status, 0);
    fcntl(pipeEnds[0], F_SETFL, 0);
    while (ReadLines(pipeEnds[0], pending, round)) {
    }
    close(pipeEnds[0]);
    return round;
}

int Rounds() {
    const char* asked = std::getenv("DECKLINE_CRASH_ROUNDS");
    return asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 30;
}

TEST(ProgressCrashTest, EveryWinHeardBeforeAKillIsStoredAndTheStoreOpens) {
    engine::testing::TempFolder temp;
    const fs::path data = temp.Path() / "data";
    WriteDataFolder(data);
    const fs::path players = temp.Path() / "player";
    fs::create_directories(players);
    const fs::path storeFile = players / "progress.db";

    std::mt19937 random(std::random_device{}());
    const int rounds = Rounds();
    std::set<int> heard; // every win reported since the store was last started afresh
    int killedMidPlay = 0;
    int killedAfterWins = 0;
    int winsHeard = 0;
    std::chrono::microseconds span(40000);
    for (int round = 0; round < rounds; ++round) {
        // Mostly in play, sometimes while the game is still opening the store and loading.
        const bool duringStartUp = random() % 5 == 0;
        // Anywhere in the child's play: the span is how long the last whole run took.
        const auto range =
            static_cast<std::uint32_t>(duringStartUp ? 60000 : std::max<long>(span.count(), 1000));
        const std::chrono::microseconds delay(random() % range);
        const Round played = PlayAndKill(data, storeFile, delay, duringStartUp);
        ASSERT_TRUE(WIFSIGNALED(played.status) ||
                    (WIFEXITED(played.status) && WEXITSTATUS(played.status) == 0))
            << "round " << round << ": the child failed on its own, status " << played.status;
        if (played.finished && played.wins.size() == static_cast<std::size_t>(levelCount)) {
            span = played.played;
        }
        heard.insert(played.wins.begin(), played.wins.end());
        winsHeard += static_cast<int>(played.wins.size());
        killedMidPlay += WIFSIGNALED(played.status) && played.ready ? 1 : 0;
        killedAfterWins += WIFSIGNALED(played.status) && !played.wins.empty() ? 1 : 0;

        engine::LogCapture log;
        {
            std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(storeFile);
            ASSERT_NE(dynamic_cast<engine::SqliteStore*>(store.get()), nullptr) << "round " << round;
            const int frontier = store->GetInt("GlobalLevelIndex", 0);
            for (const int won : heard) {
                EXPECT_GE(frontier, won + 1)
                    << "round " << round << ": the win of level " << won << " is lost";
                if (won + 1 < levelCount) {
                    EXPECT_EQ(store->GetInt("ProgressionData_" + LevelName(won + 1) + "__Unlocked", 0), 1)
                        << "round " << round << ": the level after " << won << " is locked again";
                }
            }
            if (frontier >= levelCount) {
                heard.clear(); // every level won: the next child starts a new player
                store.reset();
                for (const fs::directory_entry& entry : fs::directory_iterator(players)) {
                    fs::remove(entry.path());
                }
            }
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "round " << round;
        for (const fs::directory_entry& entry : fs::directory_iterator(players)) {
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
                << "round " << round << ": the store was moved aside as " << entry.path();
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    std::cout << rounds << " rounds, " << killedMidPlay << " killed in play, " << killedAfterWins
              << " after a win, " << winsHeard << " wins heard\n";
    // The kills must have landed where it matters, or nothing was shown.
    EXPECT_GT(killedMidPlay, 0);
    EXPECT_GT(killedAfterWins, 0);
}

} // namespace
