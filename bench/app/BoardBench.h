// What the board benchmarks share: a level record of a given board size written in code, and the
// assembled game (app/GameScene over the shipped data folder, progress in memory, analytics off)
// stepped into play on it. The level is made to stay in play however long a benchmark runs: the
// board creeps toward the line at a crawl and the countdown is a million seconds, so every frame
// measured is a frame of a level in play.
#pragma once

#include "app/GameScene.h"
#include "game/levels/LevelData.h"

#include <memory>
#include <string>

namespace bench {

// Seconds of game time per frame, as the program steps it.
inline constexpr float frameStep = 1.0f / 60.0f;

// A record of a board `width` lanes by `height` rows, every value Ace to King and the special
// cards at their usual rates; spawnQuantityLimit is width x height. Null, with the reader's
// errors on the error stream, when the record does not read.
std::unique_ptr<LevelData> MakeBoardLevel(int width, int height);

// The game in play on a board of `width` x `height`, after `warmFrames` frames.
class BoardInPlay {
public:
    BoardInPlay(int width, int height, int warmFrames);
    ~BoardInPlay();
    BoardInPlay(const BoardInPlay&) = delete;
    BoardInPlay& operator=(const BoardInPlay&) = delete;

    // False, with the reason, when the records or the level did not load.
    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    GameScene& Game() { return *game_; }
    const LevelData& Level() const { return *level_; }
    // Cards on the board now.
    int CardCount() const;
    // One frame of 1/60 s.
    void Step();

private:
    std::unique_ptr<LevelData> level_; // declared first: the scene goes before the record
    std::unique_ptr<GameScene> game_;
    std::string error_;
};

} // namespace bench
