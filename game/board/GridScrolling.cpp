/*
 * Keeps the board's motion in two flags, scrolling and rewind, which Update turns into a shift of
 * the root and of the belt texture. The channel handlers set a flag directly or start a timed
 * routine that flips one and later flips it back. Initialize has to supply the level first, since
 * Update does nothing without it.
 */
#include "game/board/GridScrolling.h"

#include "engine/media/ParticleEffect.h"
#include "engine/media/Renderer.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/levels/LevelData.h"
#include "game/scene/ColoredLines.h"

#include <cmath>

namespace {

constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
constexpr float askLevel = -1.0f; // a time or speed of exactly -1 asks for the level's value

} // namespace

void GridScrolling::Awake() {
    // The conveyor renderers are not listed because Update skips a handle that gives null.
    engine::RequireWiring(
        *this,
        {{"gridManager", gridManager}, {"coloredLines", coloredLines}, {"freezeParticle", freezeParticle}});
}

void GridScrolling::OnEnable() {
    subscriptions_.Add(SetScroll, this, &GridScrolling::ScrollGrid);
    subscriptions_.Add(SetRewind, this, &GridScrolling::RewindGrid);
    subscriptions_.Add(SetFreeze, this, &GridScrolling::FreezeGrid);
}

void GridScrolling::OnDisable() {
    subscriptions_.RemoveAll();
}

void GridScrolling::Initialize(const LevelData& level) {
    // Only the address is kept, so the level must outlive its use here.
    levelData = &level;
    rewind = false;
    if (level.ScrollGrid()) {
        // With 10 rows spaced 2 apart and a SpawnOffset of 0.5, the root shifts by 10 along z, or
        // by -10 on an inverted level, counted from where it stands now.
        const float boardLength = static_cast<float>(level.Height()) * level.HeightSpacing();
        const float distance = level.SpawnOffset() * boardLength * (level.InvertLevel() ? -1.0f : 1.0f);
        GetTransform().SetPosition(GetTransform().Position() + forward * distance);
    }
    coloredLines->Initialize(level.Width(), level.WidthSpacing());
}

void GridScrolling::ScrollGrid(bool isScrolling) {
    scrolling = isScrolling;
}

void GridScrolling::FreezeGrid(float freezeTime) {
    if (freezeTime == askLevel) {
        if (levelData == nullptr) {
            engine::Log::Warning("A freeze asked for the level's time before any level was built.");
            return;
        }
        freezeTime = levelData->FreezeTime();
    }
    StartRoutine(FreezeRoutine(freezeTime));
}

void GridScrolling::RewindGrid(float rewindTime, float speed) {
    // Tested before either value is replaced, so a refused call leaves the speed of a running
    // rewind untouched. With both values given, no level is needed.
    if (levelData == nullptr && (rewindTime == askLevel || speed == askLevel)) {
        engine::Log::Warning("A rewind asked for the level's values before any level was built.");
        return;
    }
    if (rewindTime == askLevel) {
        rewindTime = levelData->RewindTime();
    }
    if (speed == askLevel) {
        speed = levelData->RewindSpeed();
    }
    rewindSpeed = speed;
    StartRoutine(RewindRoutine(rewindTime));
}

float GridScrolling::GetAcceleration() const {
    const KV::Grid::GridCell* front = gridManager->GetFrontCell();
    if (front == nullptr || levelData == nullptr) {
        return 0.0f; // nothing to bring to the line: the board stands
    }
    const float depth = front->GetTransform().Position().z;
    const float boardLength = levelData->HeightSpacing() * static_cast<float>(levelData->Height());
    // At depth 15 on a board 20 long, t is 0.25; if the curve gives 0.4 there, a factor of 5
    // yields 5 * 0.6 = 3. A factor of 1 would yield 0.6, which is raised to 1 so the board never
    // crawls below its scroll speed.
    const float t = 1.0f - depth / boardLength;
    const float f = levelData->AccelerationFactor() * (1.0f - animCurve.Evaluate(t));
    return std::abs(f) < 1.0f ? 1.0f : f;
}

void GridScrolling::Update() {
    if (!scrolling || levelData == nullptr) {
        return;
    }
    const float dt = Clock().deltaTime;
    const glm::vec3 towardLine = forward * (levelData->InvertLevel() ? 1.0f : -1.0f);
    engine::Transform& root = GetTransform();
    if (rewind) {
        // A rewind ignores the acceleration, so it also moves a board that has no front card.
        root.SetPosition(root.Position() - towardLine * (rewindSpeed * dt));
        scrollOffset -= dt * rewindSpeed * slowOffsetFactor;
    } else {
        const float speed = levelData->ScrollSpeed();
        root.SetPosition(root.Position() + towardLine * (speed * GetAcceleration() * dt));
        // The texture follows the acceleration found after the move.
        scrollOffset += dt * speed * GetAcceleration() * slowOffsetFactor;
    }
    // The offset accumulates over frames and is not reset by Initialize; the x offset of each
    // surface is kept.
    for (const engine::Handle<engine::Renderer>& handle : conveyorRend) {
        if (engine::Renderer* conveyor = handle.Get()) {
            conveyor->SetTextureOffset({conveyor->TextureOffset().x, scrollOffset});
        }
    }
}

engine::Routine GridScrolling::FreezeRoutine(float freezeTime) {
    freezeParticle->Play();
    scrolling = false;
    co_await engine::WaitSeconds{freezeTime};
    scrolling = true;
    freezeParticle->Stop();
}

// The wait goes on during a freeze: a 2-second rewind begun together with a 3-second freeze ends
// without moving the board.
engine::Routine GridScrolling::RewindRoutine(float rewindTime) {
    rewind = true;
    co_await engine::WaitSeconds{rewindTime};
    rewind = false;
}
