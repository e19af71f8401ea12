/*
 * A level load stores the board's two ends, its last lane and its farthest row, then Frame
 * searches for the camera that suits them. Each try sets a lens and a pitch, lets the rig place
 * the camera, and is scored by Measure from how large floor squares at both ends come out in
 * pixels. Update repeats the search when the viewport differs from the one last framed, and does
 * nothing until a first level has loaded.
 */
#include "app/BoardFraming.h"

#include "app/HudLayout.h"
#include "engine/media/Camera.h"
#include "engine/media/CameraRig.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Channels.h"
#include "game/levels/LevelData.h"
#include "game/scene/CameraController.h"
#include "game/scene/CameraTargetPoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <tuple>

namespace {

// What a square of the board, one unit to a side, looks like on the screen at `at`: how wide it
// is across the board and how long along it (pixels); zeros for one behind the camera.
glm::vec2 SquareOnScreen(const engine::Camera& camera, glm::vec3 at, glm::vec3 across, glm::vec3 along) {
    const glm::vec3 middle = camera.WorldToScreenPoint(at);
    const glm::vec3 side = camera.WorldToScreenPoint(at + across);
    const glm::vec3 ahead = camera.WorldToScreenPoint(at + along);
    if (middle.z <= 0.0f || side.z <= 0.0f || ahead.z <= 0.0f) {
        return glm::vec2(0.0f);
    }
    return {glm::distance(glm::vec2(side), glm::vec2(middle)),
            glm::distance(glm::vec2(ahead), glm::vec2(middle))};
}

} // namespace

// The smaller ratio to the reference size is the interface scale. Dividing by it turns pixels into
// interface units for the layout, and multiplying the band's height by it turns units back into
// pixels. At scale 2, a band of 100 units in a window 2000 pixels high covers 200 pixels, a share
// of 0.1.
float BoardFraming::BandShare(glm::vec2 pixels) {
    if (!(pixels.y > 0.0f)) {
        return 0.0f;
    }
    const float scale =
        std::min(pixels.x / engine::UiSystem::referenceSize.x, pixels.y / engine::UiSystem::referenceSize.y);
    if (!(scale > 0.0f)) {
        return 0.0f;
    }
    return HudLayout::BandFor(pixels.x / scale).height * scale / pixels.y;
}

void BoardFraming::Awake() {
    engine::RequireWiring(*this, {{"camera", camera}, {"rig", rig}, {"markers", markers}});
}

void BoardFraming::OnEnable() {
    subscriptions_.Add(KV::LevelManagement::LevelLoaderEvents::OnLoadLevelData, this,
                       &BoardFraming::OnLoadLevelData);
}

void BoardFraming::OnDisable() {
    subscriptions_.RemoveAll();
}

void BoardFraming::OnLoadLevelData(const LevelData* levelData) {
    // The camera controller heard the load first and has placed the markers.
    if (levelData == nullptr) {
        return;
    }
    const engine::Bounds box = CameraController::BoardBox(*levelData);
    // An inverted level runs towards negative z: a box from 0 to 10 gives a near end at 0 and a
    // far end at -10.
    const float side = levelData->InvertLevel() ? -1.0f : 1.0f;
    const glm::vec3 centre = box.center;
    nearEnd_ = {centre.x, 0.0f, box.min().z * side};
    farEnd_ = {centre.x, 0.0f, box.max().z * side};
    lastLane_ = levelData->WidthSpacing() * (static_cast<float>(levelData->Width()) - 1.0f);
    // A board that does not scroll shows its new cards where they appear, a row beyond the far
    // row, before they slide in; a scrolling board brings them in from under the band.
    const bool resting = !levelData->ScrollGrid();
    // With 6 rows 2 units apart, the far row lies at 12 when the board does not scroll and at 10
    // when it does.
    farRow_ =
        levelData->HeightSpacing() * (static_cast<float>(levelData->Height()) - (resting ? 0.0f : 1.0f));
    side_ = side;
    boardPlaced_ = true;
    Frame();
}

void BoardFraming::PlaceReachTargets() {
    // The reach is added before the sign, so it points away from the near end on an inverted level
    // too.
    const float depth = (farRow_ + cardReach) * side_;
    if (engine::SceneObject* reach = farLeftReach.Get()) {
        reach->GetTransform().SetPosition({-cardReach, 0.0f, depth});
    }
    if (engine::SceneObject* reach = farRightReach.Get()) {
        reach->GetTransform().SetPosition({lastLane_ + cardReach, 0.0f, depth});
    }
}

void BoardFraming::Update() {
    if (boardPlaced_ && glm::ivec2(camera->PixelWidth(), camera->PixelHeight()) != framedViewport_) {
        Frame();
    }
}

BoardFraming::Score BoardFraming::Measure() const {
    const engine::Camera& view = *camera;
    const glm::vec3 along = farEnd_ - nearEnd_;
    if (glm::length(along) <= 0.0f) {
        return {};
    }
    const glm::vec3 unitAlong = glm::normalize(along);
    const glm::vec3 unitAcross{unitAlong.z, 0.0f, -unitAlong.x}; // on the floor, square to it
    const glm::vec2 nearSquare = SquareOnScreen(view, nearEnd_, unitAcross, unitAlong);
    const glm::vec2 farSquare = SquareOnScreen(view, farEnd_, unitAcross, unitAlong);
    return {farSquare.x >= farShare * nearSquare.x, nearSquare.x};
}

bool BoardFraming::Frame() {
    engine::Camera* view = camera.Get();
    engine::CameraRig* framer = rig.Get();
    if (!boardPlaced_) {
        return false;
    }
    if (referenceCamera) {
        framer->SetMargins({0.06f, 0.06f, 0.05f, 0.27f});
        pitch_ = referencePitch;
        fieldOfView_ = referenceLens;
        view->SetPerspective(fieldOfView_, view->NearClip(), view->FarClip());
        framer->SetEulerAngles({pitch_, 0.0f, 0.0f});
        framedViewport_ = {view->PixelWidth(), view->PixelHeight()};
        return framer->Frame();
    }
    // Frame runs many times, so the flag keeps the same objects from being added to the rig again.
    if (!reachTargetsAdded_) {
        reachTargetsAdded_ = true;
        for (engine::SceneObject* reach : {farLeftReach.Get(), farRightReach.Get()}) {
            if (reach != nullptr) {
                framer->AddTarget(*reach);
            }
        }
    }
    PlaceReachTargets();
    framedViewport_ = {view->PixelWidth(), view->PixelHeight()};
    const float top = BandShare(glm::vec2(framedViewport_)) + gapUnderBand;
    // Capping the top margin at 0.885 leaves a tenth of the height for the board however tall the
    // band gets.
    framer->SetMargins({sideMargin, sideMargin, bottomMargin, std::min(top, 0.9f - bottomMargin)});

    const glm::vec3 turn = framer->EulerAngles();
    const auto place = [&](float pitch, float lens) {
        view->SetPerspective(lens, view->NearClip(), view->FarClip());
        framer->SetEulerAngles({pitch, turn.y, turn.z});
        return framer->Frame();
    };
    // A width below zero lets the first measured try replace this, even one that scores zero.
    Score best{false, -1.0f};
    for (float pitch = lowestPitch; pitch <= highestPitch + 0.01f; pitch += step) {
        for (float lens = narrowestLens; lens <= widestLens + 0.01f; lens += step) {
            if (!place(pitch, lens)) {
                return false;
            }
            const Score score = Measure();
            // Readability is compared first, width second: a readable 40 pixels beats an
            // unreadable 90. Equal scores keep the earlier try, which has the lower pitch or the
            // narrower lens.
            if (std::tie(score.farReadable, score.nearWidth) > std::tie(best.farReadable, best.nearWidth)) {
                best = score;
                pitch_ = pitch;
                fieldOfView_ = lens;
            }
        }
    }
    // The loop leaves the camera at its last try, so the winner has to be placed again.
    return place(pitch_, fieldOfView_);
}
