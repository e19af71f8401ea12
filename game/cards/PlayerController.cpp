/*
 * Turns finger-down events into clicks on cards while the component is enabled. OnEnable registers
 * a listener with the input system, OnFingerDown casts a ray from the current camera through the
 * finger, and OnDisable takes the listener off again.
 */
#include "game/cards/PlayerController.h"

#include "engine/input/InputSystem.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/cards/Item.h"
#include "game/core/GameManager.h"
#include "game/scene/CameraController.h"

void PlayerController::OnEnable() {
    input_ = GetScene().GetSystem<engine::InputSystem>();
    if (input_ == nullptr) {
        engine::Log::Error("PlayerController on {0} finds no input system; taps are not heard.",
                           Object().Name());
        return;
    }
    // The lambda captures this, so the id is kept for OnDisable to remove the listener before the
    // component can go away.
    listener_ = input_->AddFingerDownListener([this](const engine::Finger& finger) { OnFingerDown(finger); });
}

void PlayerController::OnDisable() {
    // Null when OnEnable found no input system, in which case no listener was registered.
    if (input_ != nullptr) {
        input_->RemoveFingerDownListener(listener_);
    }
    input_ = nullptr;
    listener_ = 0;
}

void PlayerController::OnFingerDown(const engine::Finger& finger) {
    if (GameManager::CurrentState() != GameState::InGame) {
        return;
    }
    if (finger.startedOverInterface || finger.isOverInterface) {
        return;
    }
    CameraController* cameras = CameraController::Instance();
    // A missing controller and a controller without a camera both give null here, so the one check
    // below covers both.
    const engine::Camera* camera = cameras != nullptr ? cameras->Camera() : nullptr;
    const engine::PhysicsWorld* physics = GetScene().GetSystem<engine::PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(finger.screenPosition);
    engine::RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, hit)) {
        return;
    }
    if (Item* card = hit.collider->Object().GetComponent<Item>()) {
        card->Clicked();
    }
}

void PlayerController::ClickedCard(Item& card) {
    card.Clicked();
}
