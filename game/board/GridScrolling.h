// Moves the whole board toward the limit line, frame by frame, at the level's scroll speed times
// an acceleration shaped by how near the front card is to the line; scrolls the conveyor belt's
// texture in step; stops the board for a while when a Freeze card is used (with a frost effect)
// and drives it backward for a while when a Rewind card is used or a life is lost.
//
// It sits on the board's root, the object under which the grid places its cells. The board moves
// along -z toward the line (+z on an inverted level); a rewind moves it the other way. While
// `scrolling` is off nothing moves, a rewind included.
//
// Freezes and rewinds are independent routines: the first freeze to end switches scrolling back
// on (also after the board was stopped meanwhile, and also on a level that never scrolled), and
// the first rewind to end ends the backward drive; the speed is that of the latest rewind.
#pragma once

#include "engine/media/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <vector>

class ColoredLines;
class LevelData;

namespace engine {
class ParticleEffect;
class Renderer;
} // namespace engine

namespace KV::Grid {
class GridManager;
}

class GridScrolling : public engine::Behaviour, public GridScrollingEvents {
public:
    GridScrolling() = default;

    // Set in the scene.
    engine::Handle<KV::Grid::GridManager> gridManager;          // asked for the front card
    engine::Handle<ColoredLines> coloredLines;                  // the lane stripes, laid for each level
    std::vector<engine::Handle<engine::Renderer>> conveyorRend; // surfaces whose texture scrolls
    float slowOffsetFactor = 0.8f;                              // texture scroll per unit of board motion
    engine::AnimationCurve animCurve;                           // shapes the acceleration
    engine::Handle<engine::ParticleEffect> freezeParticle;      // played while frozen

    bool Scrolling() const { return scrolling; }
    bool Rewinding() const { return rewind; }
    float RewindSpeed() const { return rewindSpeed; } // world units per second
    float ScrollOffset() const { return scrollOffset; }
    const LevelData* GetLevelData() const { return levelData; }

    // A new level: ends the rewind, moves a scrolling board SpawnOffset board lengths away from
    // the line, and lays the lane stripes. Scrolling itself is switched by SetScroll right
    // after.
    void Initialize(const LevelData& levelData);
    void ScrollGrid(bool isScrolling);
    // Seconds; exactly -1 takes the level's FreezeTime.
    void FreezeGrid(float freezeTime);
    // Seconds and world units per second; exactly -1 takes the level's value. The speed changes
    // at once, also for a rewind already running.
    void RewindGrid(float rewindTime, float rewindSpeed);
    // 0 without a normal card on the board; otherwise AccelerationFactor * (1 - curve(t)) with
    // t = 1 - depth / board length of the front card, replaced by 1 when its size is below 1.
    float GetAcceleration() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine FreezeRoutine(float freezeTime);
    engine::Routine RewindRoutine(float rewindTime);

    bool rewind = false;
    float rewindSpeed = 0.0f;
    const LevelData* levelData = nullptr;
    bool scrolling = false;
    float scrollOffset = 0.0f;

    Subscriptions subscriptions_;
};
