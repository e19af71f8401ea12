/*
 * Turns each DrawFtue event into at most one overlay. OnDrawFtue clears what the previous event
 * left, waiting or shown, then starts DelayFtueStart, which takes the copy and hands it the scroll
 * flag last stored by OnLoadLevelData.
 */
#include "game/hud/FtueContainer.h"

#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/FtueBase.h"
#include "game/levels/LevelData.h"

void FtueContainer::OnEnable() {
    subscriptions_.Add(DrawFtue, this, &FtueContainer::OnDrawFtue);
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &FtueContainer::OnLoadLevelData);
}

void FtueContainer::OnDisable() {
    subscriptions_.RemoveAll();
    pending_ = {}; // disabling stopped the routine
}

void FtueContainer::OnLoadLevelData(const LevelData* levelData) {
    if (levelData != nullptr) {
        levelScrolls_ = levelData->ScrollGrid();
    }
}

void FtueContainer::OnDrawFtue(std::string_view overlay) {
    if (pending_) {
        // The overlay of a level already left must not appear over the new one.
        StopRoutine(pending_);
        pending_ = {};
    }
    if (engine::SceneObject* shown = currentFtue.Get()) {
        GetScene().Destroy(*shown);
        currentFtue = {};
    }
    if (overlay.empty()) {
        return;
    }
    // The name is copied into a string of its own, because the routine reads it after the wait,
    // when the text behind the view may be gone.
    pending_ = StartRoutine(DelayFtueStart(std::string(overlay)));
}

engine::Routine FtueContainer::DelayFtueStart(std::string overlay) {
    co_await engine::WaitSeconds{delayFtue};
    // Cleared ahead of the early returns, so Pending() turns false on each way out and OnDrawFtue
    // never stops a routine that is past its wait.
    pending_ = {};
    auto* pool = GetScene().GetSystem<engine::ObjectPool>();
    if (pool == nullptr) {
        engine::Log::Error("FtueContainer on {0} finds no object pool; the overlay '{1}' is not shown.",
                           Object().Name(), overlay);
        co_return;
    }
    engine::SceneObject* copy = pool->Take(overlay, &GetTransform());
    if (copy == nullptr) {
        co_return; // the pool said why
    }
    currentFtue = copy->Handle();
    if (auto* ftue = copy->GetComponent<FtueBase>()) {
        // Read after the wait, so level data that arrives during the delay still counts.
        ftue->levelScrolls = levelScrolls_;
    }
}
