/*
 * At a level load, puts the marker points around the board's box, has the rig frame them and then
 * raises CameraPlaced. A shake sets the rig's noise gains and starts a routine that later zeroes
 * them and restores the pose. Both paths get the rig through Rig, which searches for it on demand
 * and registers the markers with it.
 */
#include "game/scene/CameraController.h"

#include "engine/media/Camera.h"
#include "engine/media/CameraRig.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "game/levels/LevelData.h"
#include "game/scene/CameraTargetPoints.h"

void CameraController::Awake() {
    SingletonBehaviour::Awake();
    engine::RequireWiring(*this, {{"cameraTargetPoints", cameraTargetPoints}, {"camera", camera}});
}

void CameraController::Start() {
    Rig();
}

void CameraController::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &CameraController::OnLevelLoad);
    subscriptions_.Add(CameraShake, this, &CameraController::OnCameraShake);
}

void CameraController::OnDisable() {
    subscriptions_.RemoveAll();
}

// Keeps the rig in a handle after the first success, so the markers are added as targets once and
// not at every call. From then on a rig that has gone gives nullptr and is not searched for again.
engine::CameraRig* CameraController::Rig() {
    if (!rigFound_) {
        engine::Camera* sceneCamera = Camera();
        engine::CameraRig* rig =
            sceneCamera != nullptr ? sceneCamera->Object().GetComponent<engine::CameraRig>() : nullptr;
        if (rig == nullptr) {
            return nullptr; // looked for again next time: the camera may get its rig later
        }
        rig_ = rig->Object().GetHandle(rig);
        rigFound_ = true;
        for (engine::SceneObject* marker : cameraTargetPoints->Markers()) {
            if (marker != nullptr) {
                rig->AddTarget(*marker);
            }
        }
    }
    return rig_.Get();
}

engine::Bounds CameraController::BoardBox(const LevelData& levelData) {
    const auto lanes = static_cast<float>(levelData.Width());
    const auto rows = static_cast<float>(levelData.Height());
    const float laneSpacing = levelData.WidthSpacing();
    const float rowSpacing = levelData.HeightSpacing();
    // Lane centres run from 0 to laneSpacing * (lanes - 1), so the middle is half of that, while
    // the size counts a full spacing per lane. With 4 lanes 2 units apart the centre is x = 3 and
    // the size 8, so the box runs from -1 to 7.
    const glm::vec3 center{laneSpacing * (lanes - 1.0f) * 0.5f, 0.0f, rowSpacing * (rows - 1.0f) * 0.5f};
    const glm::vec3 size{laneSpacing * lanes, 0.0f, rowSpacing * rows};
    return engine::Bounds{center, size * 0.5f};
}

void CameraController::OnLevelLoad(const LevelData* levelData) {
    if (levelData == nullptr) {
        return;
    }
    CameraTargetPoints* points = cameraTargetPoints.Get();
    if (points == nullptr) {
        engine::Log::Warning("CameraController has no target points to place for {0}.", levelData->Name());
    } else {
        points->SetTargetPointPositions(BoardBox(*levelData), *levelData);
        if (engine::CameraRig* rig = Rig()) {
            // Must follow the placing of the points, since the markers are what the rig frames.
            rig->Frame();
        }
    }
    // Raised even without points or a rig, so listeners hear of every load that brings a level.
    CameraPlaced.Raise();
}

void CameraController::OnCameraShake(float amplitude, float frequency, float duration) {
    engine::CameraRig* rig = Rig();
    if (rig == nullptr) {
        engine::Log::Warning("CameraController has no camera rig to shake.");
        return;
    }
    // The pose is read before the gains change and travels with the routine as its own copy.
    const glm::vec3 position = rig->Position();
    const glm::quat rotation = rig->Rotation();
    rig->SetAmplitudeGain(amplitude);
    rig->SetFrequencyGain(frequency);
    StartRoutine(EndShake(duration, position, rotation));
}

engine::Routine CameraController::EndShake(float duration, glm::vec3 position, glm::quat rotation) {
    co_await engine::WaitSeconds{duration};
    // The rig may have gone during the wait, so the handle is read again here.
    if (engine::CameraRig* rig = rig_.Get()) {
        rig->SetAmplitudeGain(0.0f);
        rig->SetFrequencyGain(0.0f);
        rig->SetPosition(position);
        rig->SetRotation(rotation);
    }
}
