// The tutorial holder: it places a level's tutorial overlay on screen. Every level start names
// the overlay template of the new level (FtueContainer.DrawFtue, empty for none): the overlay
// still on screen from the previous level is destroyed, an overlay of the previous level that
// is still waiting to appear is called off, and after delayFtue seconds a copy of the new
// template is made under the holder. Templates are object-pool templates (named factories); an
// overlay is never given back to the pool, only destroyed.
//
// The holder also notes whether each level's board scrolls, so that closing the overlay gives
// the board back the motion the level has rather than always starting it.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/core/Channels.h"
#include "game/core/Subscriptions.h"

#include <string>
#include <string_view>

class FtueContainer : public engine::Behaviour, public FtueContainerEvents {
public:
    float delayFtue = 1.8f; // seconds between the level start and the overlay

    // The overlay copy on screen, or none.
    engine::SceneObject* CurrentFtue() const { return currentFtue.Get(); }
    // An overlay is waiting its delay.
    bool Pending() const { return static_cast<bool>(pending_); }

    // Heard on FtueContainer.DrawFtue: replaces the overlay with one of `overlay` (a template
    // name), or with none for an empty name.
    void OnDrawFtue(std::string_view overlay);
    // Heard on LevelLoader.OnLoadLevelData.
    void OnLoadLevelData(const LevelData* levelData);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DelayFtueStart(std::string overlay);

    engine::ObjectHandle currentFtue;
    engine::RoutineHandle pending_;
    bool levelScrolls_ = true;

    Subscriptions subscriptions_;
};
