// The limit line at the near end of the conveyor: a trigger volume across the whole board at
// world depth 0. A board cell whose collider enters it has reached the line. A cell with a card
// on the board throws the card into the hole at the end of the belt; a normal card costs a life
// (CardOutOfBound) and the line then ignores every arrival for half a second, so the rewind
// that follows can push the board back. Empty cells, and cells whose card sits in the bar, are
// simply taken out of play. Per level the wall is stretched across the lanes and the conveyor's
// end piece is centred on the board and turned to face it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

namespace KV::Grid {
class GridManager;
}

class LimitWall : public engine::Behaviour, public LimitWallEvents {
public:
    // Set in the scene.
    engine::ObjectHandle conveyorAnchorPoint; // the conveyor's end piece
    // Part of the authored contract: nothing reads it today; kept on purpose.
    engine::Handle<const KV::Grid::GridManager> gridManager;
    // Arrivals are ignored while set; false for a new wall.
    bool disabled = false;

    // Seconds of game time the line ignores arrivals after it took a life.
    static constexpr float pauseTime = 0.5f;

    void OnLoadLevelData(const LevelData* levelData);
    void OnTriggerEnter(engine::Component& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Pause();

    Subscriptions subscriptions_;
};
