// The camera service: it owns the scene camera (through which the board is seen and taps are
// cast) and the interface camera (on which the overlay is drawn). For every level it places
// the four corner markers around the board and the bar and has the camera rig frame them; on
// request it shakes the camera for a moment.
//
// Shakes are not queued or merged: a second shake replaces the noise gains at once, and the
// first shake to run out stops the noise of every shake still running.
//
// The scene assembly creates its object inactive, sets the fields, then activates it. The rig
// is the CameraRig on the scene camera's object; the controller finds it before the first frame
// (or at the first level load, if that comes sooner) and adds the four markers to its targets.
#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/core/Channels.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/Subscriptions.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class CameraTargetPoints;
class LevelData;

namespace engine {
class Camera;
class CameraRig;
struct Bounds;
} // namespace engine

class CameraController : public SingletonBehaviour<CameraController>, public CameraControllerEvents {
public:
    CameraController() = default;

    // Set in the scene.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    glm::vec3 cardSpawnPositionOffset{0.0f, 0.0f, 5.0f};
    engine::Handle<CameraTargetPoints> cameraTargetPoints;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Camera> cameraUI; // none: no coin can fly to its counter, and that is logged

    // The scene camera and the interface camera; nullptr when not set or gone.
    engine::Camera* Camera() const { return camera.Get(); }
    engine::Camera* CameraUI() const { return cameraUI.Get(); }
    // The rig on the scene camera's object, nullptr without one.
    engine::CameraRig* Rig();

    // The board of a level at rest at the origin: from half a spacing before the first lane and
    // row to half a spacing after the last ones, flat (no height).
    static engine::Bounds BoardBox(const LevelData& levelData);

    // Places the markers around the new board, frames them and raises CameraPlaced.
    void OnLevelLoad(const LevelData* levelData);
    // Sets the rig's noise gains, and after `duration` seconds of game time sets them back to 0
    // and puts the rig back where it was when this shake began.
    void OnCameraShake(float amplitude, float frequency, float duration);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine EndShake(float duration, glm::vec3 position, glm::quat rotation);

    engine::Handle<engine::CameraRig> rig_;
    bool rigFound_ = false;

    Subscriptions subscriptions_;
};
