// A missed daily puzzle paid for survives the game being killed right after: a child process
// runs the assembled game with its progress in an SQLite file, pays for a missed day through the
// daily flow, says "paid" on a pipe and plays on; the parent kills it with SIGKILL a moment after
// hearing it, reopens the store and finds the coins spent and the day bought. Each round buys
// another day from what the last one left.
#include "app/DailyPuzzleFlow.h"
#include "app/GamePages.h"
#include "app/GameScene.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/DatePicker.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const engine::DateTime today{2027, 1, 20};
constexpr int startingMoney = 1000;
constexpr int cost = 100; // data/daily/Daily.json

[[noreturn]] void PayAndPlay(const fs::path& storeFile, const engine::DateTime& day, int fd) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    GameScene game(GameSceneOptions{DECKLINE_DATA_DIR, storeFile, {}});
    game.Scene().Step(1.0f / 60.0f);
    DailyPuzzleFlow& flow = *game.Pages().daily.flow;
    flow.today = [] { return today; };
    if (!flow.Play(day)) {
        _exit(5);
    }
    const char paid[] = "paid\n";
    if (write(fd, paid, sizeof paid - 1) != static_cast<ssize_t>(sizeof paid - 1)) {
        _exit(4);
    }
    for (;;) {
        game.Scene().Step(1.0f / 60.0f); // the day's puzzle in play until the kill
    }
}

TEST(DailyPaymentCrashTest, AKillRightAfterPayingKeepsTheCoinsSpentAndTheDayBought) {
    engine::testing::TempFolder temp;
    const fs::path storeFile = temp.Path() / "progress.db";
    {
        auto store = engine::SqliteStore::Open(storeFile);
        store->SetInt("PlayerMoneyAmount", startingMoney);
    }
    std::mt19937 random(7);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const engine::DateTime day = engine::AddDays(today, -2 - round); // older than yesterday
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            PayAndPlay(storeFile, day, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char heard[8] = {};
        pollfd wait{pipeEnds[0], POLLIN, 0};
        ASSERT_GT(poll(&wait, 1, 30000), 0) << "the child never paid";
        ASSERT_EQ(read(pipeEnds[0], heard, 5), 5);
        EXPECT_EQ(std::string(heard, 5), "paid\n");
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << status;

        auto store = engine::SqliteStore::Open(storeFile);
        EXPECT_EQ(store->GetInt("PlayerMoneyAmount", -1), startingMoney - cost * (round + 1));
        const std::string bought =
            fmt::format("ProgressionData_Daily_{:04}-{:02}-{:02}__Unlocked", day.year, day.month, day.day);
        EXPECT_EQ(store->GetInt(bought, 0), 1) << bought;
    }
}

} // namespace
