/*
 * Throws a random number of pooled coins out of a world point and flies each one to the money
 * counter. SpawnFlyingObjects finds one target in the game camera's space for the whole burst,
 * then SpawnOne builds each coin's sequence: a delay, a burst outwards while growing, and the
 * curved flight from DoCurvedPath. The spin runs beside that sequence. When a sequence completes,
 * Arrived shakes the counter, announces the coin and gives it back to the pool.
 */
#include "game/hud/FlyingObjSpawner.h"

#include "engine/media/Camera.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/TweenSystem.h"
#include "game/hud/FlyingObj.h"
#include "game/hud/FlyingObjSpawnTweenSettings.h"
#include "game/hud/UIFlyingObjImage.h"
#include "game/scene/CameraController.h"
#include "game/utilities/Maths.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace {

// Vectors no longer than this count as zero, so they are never divided by their own length.
constexpr float tinyLength = 0.00001f;

// A uniformly random direction.
glm::vec3 OnUnitSphere() {
    const float y = engine::Random::Range(-1.0f, 1.0f);
    const float angle = engine::Random::Range(0.0f, glm::two_pi<float>());
    // Picking the height evenly, then a point on the circle at that height, spreads directions
    // evenly over the sphere. At y = 0.6 the circle's radius is 0.8. The max keeps rounding from
    // putting a negative number under the root.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(angle), y, ring * std::sin(angle)};
}

} // namespace

FlyingObjSpawner::CurvedPath FlyingObjSpawner::CurvedPathBetween(glm::vec3 start, glm::vec3 target) {
    const glm::vec3 way = target - start;
    const float length = glm::length(way);
    CurvedPath path;
    // When start and target coincide the direction is zero, which makes the side zero too, and the
    // bend falls on the start point.
    path.direction = length > tinyLength ? way / length : glm::vec3(0.0f);
    // The side is level and at right angles to the way. A way straight up or down has no such
    // side: the cross product vanishes, and the bend stays on the straight line.
    const glm::vec3 side = glm::cross(path.direction, glm::vec3(0.0f, 1.0f, 0.0f));
    const float sideLength = glm::length(side);
    path.side = sideLength > tinyLength ? side / sideLength : glm::vec3(0.0f);
    // The bend lies halfway along and a tenth of the distance to the side. From (0, 0, 0) to (10,
    // 0, 0) the side is (0, 0, 1) and the bend is (5, 0, 1).
    path.bend = start + way * 0.5f + (0.1f * length) * path.side;
    return path;
}

engine::Tween FlyingObjSpawner::DoCurvedPath(engine::Transform& trs, glm::vec3 targetPosition,
                                             float duration) {
    engine::TweenSystem* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (tweens == nullptr) {
        return {};
    }
    // The start is read when the tween is built, not when it begins to play, so the curve is
    // shaped by where the object stands at this call.
    const glm::vec3 start = trs.Position();
    const CurvedPath path = CurvedPathBetween(start, targetPosition);
    // The first segment leaves towards the start point, so the flight first swings back from
    // the burst; both segments cross the bend point along the straight way's direction.
    const std::array<engine::PathSegment, 2> segments{{
        {path.bend, start, path.bend - path.direction},
        {targetPosition, path.bend + path.direction, targetPosition},
    }};
    return tweens->Path(trs.Object(), segments, duration);
}

void FlyingObjSpawner::SpawnFlyingObjects(glm::vec3 spawnPosition,
                                          const FlyingObjSpawnTweenSettings& settings) {
    UIFlyingObjImage* image = flyingObjUI.Get();
    if (image == nullptr) {
        engine::Log::Error("Cannot tween to null FlyingObj UI.");
        return;
    }
    const CameraController* cameras = CameraController::Instance();
    const engine::Camera* gameCamera = cameras != nullptr ? cameras->Camera() : nullptr;
    const engine::Camera* interfaceCamera = cameras != nullptr ? cameras->CameraUI() : nullptr;
    // This also covers a missing camera controller, since both pointers are then null.
    if (gameCamera == nullptr || interfaceCamera == nullptr) {
        engine::Log::Error("Cannot tween coins without the game camera and the interface camera.");
        return;
    }
    // The counter's place in the interface, seen through the interface camera, then found at
    // the same pixel and distance in front of the game camera.
    const glm::vec3 screen =
        interfaceCamera->WorldToScreenPoint(image->InterfaceWorldPosition(*interfaceCamera));
    const glm::vec3 target = gameCamera->ScreenToWorldPoint(screen);

    // The upper bound is exclusive, hence the + 1: settings of 5 and 8 give 5, 6, 7 or 8 coins.
    const int count = engine::Random::Range(settings.MinFlyingObjAmount(), settings.MaxFlyingObjAmount() + 1);
    for (int i = 0; i < count; ++i) {
        SpawnOne(spawnPosition, target, settings);
    }
}

void FlyingObjSpawner::SpawnOne(glm::vec3 spawnPosition, glm::vec3 target,
                                const FlyingObjSpawnTweenSettings& settings) {
    engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>();
    engine::TweenSystem* tweens = GetScene().GetSystem<engine::TweenSystem>();
    if (pool == nullptr || tweens == nullptr) {
        return;
    }
    engine::SceneObject* coin =
        pool->Take(flyingObjTemplate, spawnPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (coin == nullptr) {
        return;
    }
    // The coin starts invisible and grows during the burst. A reused coin would otherwise appear
    // at the full size its last flight left it with.
    coin->GetTransform().SetLocalScale(glm::vec3(0.0f));
    FlyingObj* flyingObj = coin->GetComponent<FlyingObj>();

    const glm::vec3 direction = KV::Utilities::Maths::AbsoluteY(OnUnitSphere());
    const float range = engine::Random::Range(settings.MinExplosionRange(), settings.MaxExplosionRange());
    const glm::vec3 burstEnd = spawnPosition + range * direction;

    // The spin starts at once, outside the delayed sequence.
    if (engine::SceneObject* picture = flyingObj != nullptr ? flyingObj->Picture() : nullptr) {
        // The axis is scaled to degrees per axis: [0, 1, 0] with 3 turns becomes (0, 1080, 0).
        tweens
            ->LocalRotateBy(*picture,
                            settings.FlyingObjRotationAxis() * (settings.RotationTurnCount() * 360.0f),
                            settings.RotationDuration())
            .SetEase(settings.RotationEase());
    }

    // Built before the burst moves the coin, so the curve is bent around the spawn point, not the
    // burst's end. The target's height is replaced by that of the burst's end, so the flight
    // finishes at the height where the burst left the coin.
    engine::Tween flight =
        DoCurvedPath(coin->GetTransform(), {target.x, burstEnd.y, target.z}, settings.MovementDuration());
    flight.SetEase(settings.MovementEase());
    if (flyingObj != nullptr) {
        // The callback runs only after the delay and the burst, so it holds a handle and looks the
        // coin up again in case it has gone by then.
        engine::Handle<FlyingObj> handle(coin->Handle(), flyingObj);
        flight.OnStart([handle] {
            if (FlyingObj* started = handle.Get()) {
                started->StartTrail();
            }
        });
    }

    const engine::ObjectHandle coinHandle = coin->Handle();
    // Join runs the growth alongside the burst, and the flight follows them. With a delay of 0.3,
    // a burst of 0.35 and a growth of 0.1 seconds, the flight starts after 0.65. The link names
    // the spawner's object because the completion callback uses the spawner itself; the coin is
    // passed by handle.
    tweens->CreateSequence()
        .Append(tweens->Move(*coin, burstEnd, settings.ExplosionDuration())
                    .SetEase(settings.ExplosionMovementEase()))
        .Join(tweens->LocalScale(*coin, glm::vec3(1.0f), settings.ApparitionTime())
                  .SetEase(settings.ApparitionEase()))
        .Append(flight)
        .SetDelay(engine::Random::Range(settings.MinSequenceDelay(), settings.MaxSequenceDelay()))
        .SetLink(Object())
        .OnComplete([this, coinHandle] { Arrived(coinHandle); });
}

void FlyingObjSpawner::Arrived(engine::ObjectHandle coin) {
    // The counter shakes even if the coin has gone; the event and the return to the pool need the
    // coin.
    if (UIFlyingObjImage* image = flyingObjUI.Get()) {
        image->Shake();
    }
    engine::SceneObject* object = coin.Get();
    if (object == nullptr) {
        return;
    }
    // Raised before the coin goes back, so listeners receive it while it is still out of the pool.
    FlyingObjArrivedToUI.Raise(object->GetComponent<FlyingObj>());
    if (engine::ObjectPool* pool = GetScene().GetSystem<engine::ObjectPool>()) {
        pool->Return(*object);
    }
}
