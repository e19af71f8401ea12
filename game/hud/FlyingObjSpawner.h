// Starts coin bursts. A burst takes a handful of coins from the object pool at a point of the
// board; each coin spins and grows while it bursts outwards, then follows a curve to the money
// counter, where it makes the counter image pulse, is announced on FlyingObjArrivedToUI and goes
// back to the pool. The counter's place on the screen is turned into a point of the world once
// per burst, through the interface camera and then the game camera of CameraController.
// Random draws use the engine's general random source, never the level's seeded one.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "game/core/Channel.h"

#include <glm/vec3.hpp>
#include <string>

class FlyingObj;
class FlyingObjSpawnTweenSettings;
class UIFlyingObjImage;

namespace engine {
class Transform;
}

class FlyingObjSpawner : public engine::Behaviour {
public:
    FlyingObjSpawner() = default;

    // Set in the scene: the pool template of a coin, and the counter image the coins fly to.
    std::string flyingObjTemplate;
    engine::Handle<UIFlyingObjImage> flyingObjUI; // none: a burst logs an error and no coin flies

    // Raised for each coin that arrives, just before it goes back to the pool.
    Channel<void(FlyingObj* coin)> FlyingObjArrivedToUI;

    // Starts one burst at a world point.
    void SpawnFlyingObjects(glm::vec3 spawnPosition, const FlyingObjSpawnTweenSettings& settings);

    // The curved flight of `trs` to `targetPosition` over `duration` seconds, not yet started:
    // two Bezier segments through a bend point beside the middle of the straight way.
    engine::Tween DoCurvedPath(engine::Transform& trs, glm::vec3 targetPosition, float duration);

    // The bend point and the two waypoint groups of a flight from `start` to `target`.
    struct CurvedPath {
        glm::vec3 bend{0.0f};
        glm::vec3 direction{0.0f}; // unit, or zero when start and target are the same
        glm::vec3 side{0.0f};      // unit and horizontal, or zero for a vertical flight
    };
    static CurvedPath CurvedPathBetween(glm::vec3 start, glm::vec3 target);

private:
    void SpawnOne(glm::vec3 spawnPosition, glm::vec3 target, const FlyingObjSpawnTweenSettings& settings);
    void Arrived(engine::ObjectHandle coin);
};
