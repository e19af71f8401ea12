// What must hold between any two frames of play, checked on the assembled game scene:
//   - every card in play is in exactly one place: held by one board cell (its home); or in one
//     bar slot, its home cell still holding it (unless that cell left play at the line); or in flight,
//     matched or blown away, held by nobody. A card under a cell that went back to the pool, or
//     itself back in the pool, is out of play;
//   - no cell or slot holds a card that is out of play, and no card is held twice;
//   - every normal value left in play, the bar included, occurs a whole multiple of the bar's
//     size times, so that it can still be matched away.
// Tests call it after every frame; `deckline simulate --check` too.
#pragma once

#include <string>

class GameScene;

class PlayInvariants {
public:
    // Empty when the game is sound; otherwise every problem found, separated by "; ".
    static std::string Check(const GameScene& game);
};
