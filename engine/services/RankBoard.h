// The rank board: a popup that shows the player's place on a leaderboard of made-up players and
// lets it climb. It keeps the player's rank as an integer in the progress store under rankKey;
// the first time it is asked (or after ResetRank) it starts from a random rank between its
// settings' lowest and highest starting ranks. The board is seen as a title, the rank counter,
// and the rows of the players just above and below the player, each a rank and a made-up name,
// which follow the counter while it moves.
//
// One rank board is in use at a time, reached through Instance(): the first one to wake takes
// the slot (a second one logs an error and stays out of it) and gives it up when destroyed.
// The popup's widgets are built under the board's own object when it wakes; the object needs a
// layout rectangle under a drawing surface. Random draws use the engine's general random source.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text;

struct RankBoardSettings {
    // A fresh rank is drawn between these, both included.
    int lowestStartingRank = 4000;
    int highestStartingRank = 9000;
    // A show with progress climbs by a step drawn between these, both included.
    int smallestRankStep = 25;
    int largestRankStep = 150;
    // How long the counter takes from the old rank to the new one, seconds; 0 shows the new
    // rank at once. Callers may change it before each show.
    float rankCounterAnimationDuration = 1.0f;
    // Rows of other players shown above and below the player.
    int neighbourRows = 2;
};

class RankBoard : public Behaviour {
public:
    static constexpr std::string_view rankKey = "RankBoardPlayerRank";
    static constexpr std::string_view playerName = "You";

    RankBoard() = default;

    static RankBoard* Instance();

    RankBoardSettings& Settings() { return settings_; }
    const RankBoardSettings& Settings() const { return settings_; }

    // Climbs: the stored rank goes down by a random step (never below 1) and is stored at once;
    // on the next frame the popup opens and its counter runs from the old rank to the new one
    // over the settings' animation duration.
    void ShowWithProgress();
    // The same without a climb: the counter stays on the stored rank.
    void ShowWithoutProgress();
    // Closes the popup if it is open, and drops an opening still waiting for its frame.
    void Hide();
    // Draws a new starting rank and stores it.
    void ResetRank();

    // The stored rank, drawn and stored first when there is none yet.
    int StoredRank();
    bool IsOpen() const;
    bool IsOpening() const { return opening_; }
    // What the counter shows now.
    int DisplayedRank() const { return displayed_; }

    struct Row {
        int rank = 0;
        std::string name;
        bool player = false;
    };
    // The rows of the board as shown now, best rank first.
    const std::vector<Row>& Rows() const { return rows_; }
    // The made-up name of whoever holds a rank; always the same name for the same rank.
    static std::string NameForRank(int rank);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct RowWidgets {
        ObjectHandle object;
        Handle<Text> rank;
        Handle<Text> name;
    };

    void Build();
    void Show(bool progress);
    Routine Open(int from, int to, float duration);
    void Display(int rank);
    int DrawStartingRank() const;

    RankBoardSettings settings_;
    ObjectHandle panel_;
    Handle<Text> counter_;
    std::vector<RowWidgets> rowWidgets_;
    std::vector<Row> rows_;
    RoutineHandle pending_;
    Tween counterTween_;
    int displayed_ = 0;
    bool opening_ = false;
};

} // namespace engine
