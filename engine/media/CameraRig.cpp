#include "engine/media/CameraRig.h"

#include "engine/media/Camera.h"
#include "engine/scene/Log.h"
#include "engine/scene/Rotation.h"
#include "engine/scene/SceneClock.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace engine {

namespace {

// Integer hash: every input bit reaches every output bit.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// The noise's slope at a whole phase, in [-1, 1], fixed by the seed and the channel.
float Slope(std::uint32_t seed, std::uint32_t channel, std::int64_t lattice) {
    const std::uint32_t hash =
        Mix(seed ^ Mix(channel * 0x9e3779b9U ^ Mix(static_cast<std::uint32_t>(lattice))));
    return static_cast<float>(hash) * (2.0f / 4294967295.0f) - 1.0f;
}

// Smooth gradient noise in about [-1, 1]: 0 at every whole phase, with a random slope there,
// blended between them with a curve whose first and second derivatives are continuous.
float Noise(std::uint32_t seed, std::uint32_t channel, double phase) {
    const double whole = std::floor(phase);
    const auto lattice = static_cast<std::int64_t>(whole);
    const auto f = static_cast<float>(phase - whole);
    const float from = Slope(seed, channel, lattice) * f;
    const float to = Slope(seed, channel, lattice + 1) * (f - 1.0f);
    const float blend = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    return 2.0f * (from + (to - from) * blend);
}

} // namespace

void CameraRig::SetCamera(Camera& camera) {
    camera_ = camera.Object().GetHandle(&camera);
    cameraGiven_ = true;
}

Camera* CameraRig::DrivenCamera() const {
    return cameraGiven_ ? camera_.Get() : Object().GetComponent<Camera>();
}

void CameraRig::AddTarget(glm::vec3 worldPoint) {
    targets_.push_back({ObjectHandle(), worldPoint});
}

void CameraRig::AddTarget(SceneObject& object) {
    targets_.push_back({object.Handle(), glm::vec3(0.0f)});
}

void CameraRig::ClearTargets() {
    targets_.clear();
}

bool CameraRig::SetMargin(float fraction) {
    if (!(fraction >= 0.0f && fraction < 0.5f)) {
        Log::Warning("Camera rig on {0}: margin {1} ignored, it must be at least 0 and below 0.5.",
                     Object().Name(), fraction);
        return false;
    }
    margins_ = Margins{fraction, fraction, fraction, fraction};
    return true;
}

bool CameraRig::SetMargins(const Margins& margins) {
    const auto valid = [](float side) { return side >= 0.0f && side < 1.0f; };
    if (!valid(margins.left) || !valid(margins.right) || !valid(margins.bottom) || !valid(margins.top) ||
        !(margins.left + margins.right < 1.0f) || !(margins.bottom + margins.top < 1.0f)) {
        Log::Warning(
            "Camera rig on {0}: margins {1}, {2}, {3}, {4} ignored; each must be at least 0 and the two of "
            "an axis together below 1.",
            Object().Name(), margins.left, margins.right, margins.bottom, margins.top);
        return false;
    }
    margins_ = margins;
    return true;
}

bool CameraRig::GatherTargets() {
    const ObjectHandle none;
    std::erase_if(targets_,
                  [&none](const Target& target) { return target.object != none && !target.object; });
    points_.clear();
    for (const Target& target : targets_) {
        SceneObject* object = target.object.Get();
        points_.push_back(object != nullptr ? object->GetTransform().Position() : target.point);
    }
    return !points_.empty();
}

bool CameraRig::Frame() {
    Camera* camera = DrivenCamera();
    if (camera == nullptr) {
        Log::Warning("Camera rig on {0} has no camera to frame with.", Object().Name());
        return false;
    }
    if (!GatherTargets()) {
        Log::Warning("Camera rig on {0} has no target to frame.", Object().Name());
        return false;
    }
    Place(*camera);
    return true;
}

void CameraRig::Place(Camera& camera) {
    EnsurePlacement();
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation_));
    const glm::vec3 right = axes[0];
    const glm::vec3 up = axes[1];
    const glm::vec3 forward = axes[2];
    // The part of the view the targets may use, from -1 (left, bottom edge) to 1 (right, top).
    const float lowX = -1.0f + 2.0f * margins_.left;
    const float highX = 1.0f - 2.0f * margins_.right;
    const float lowY = -1.0f + 2.0f * margins_.bottom;
    const float highY = 1.0f - 2.0f * margins_.top;
    const float infinity = std::numeric_limits<float>::infinity();

    float nearestDepth = infinity;
    for (const glm::vec3& point : points_) {
        nearestDepth = std::min(nearestDepth, glm::dot(point, forward));
    }
    // Where the camera sits, along its own axes.
    float across = 0.0f;
    float upward = 0.0f;
    float along = nearestDepth - std::max(minimumDistance_, camera.NearClip());

    if (camera.Projection() == CameraProjection::Perspective) {
        // Seen from (cx, cy, cz), a point (x, y, z) lies in the usable band of an axis when
        // lo <= (x - cx) / (z - cz) <= hi, lo and hi being the band's edges as slopes. That
        // bounds cx - cz * lo from above by x - z * lo and cx - cz * hi from below by
        // x - z * hi; the farthest forward camera has cz (hi - lo) = the gap between the two
        // bounds, and cx then sits in the middle of what is left.
        const float tanY = std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
        const float tanX = tanY * camera.Aspect();
        struct Band {
            float lo;
            float hi;
            float upper; // least x - z * lo
            float lower; // greatest x - z * hi
        };
        Band horizontal{lowX * tanX, highX * tanX, infinity, -infinity};
        Band vertical{lowY * tanY, highY * tanY, infinity, -infinity};
        for (const glm::vec3& point : points_) {
            const float x = glm::dot(point, right);
            const float y = glm::dot(point, up);
            const float z = glm::dot(point, forward);
            horizontal.upper = std::min(horizontal.upper, x - z * horizontal.lo);
            horizontal.lower = std::max(horizontal.lower, x - z * horizontal.hi);
            vertical.upper = std::min(vertical.upper, y - z * vertical.lo);
            vertical.lower = std::max(vertical.lower, y - z * vertical.hi);
        }
        along = std::min({along, (horizontal.upper - horizontal.lower) / (horizontal.hi - horizontal.lo),
                          (vertical.upper - vertical.lower) / (vertical.hi - vertical.lo)});
        const auto middle = [along](const Band& band) {
            return (band.lower + along * band.hi + band.upper + along * band.lo) * 0.5f;
        };
        across = middle(horizontal);
        upward = middle(vertical);
    } else {
        float minX = infinity;
        float maxX = -infinity;
        float minY = infinity;
        float maxY = -infinity;
        for (const glm::vec3& point : points_) {
            const float x = glm::dot(point, right);
            const float y = glm::dot(point, up);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        float halfHeight = camera.OrthographicSize();
        const float needed =
            std::max((maxY - minY) / (highY - lowY), (maxX - minX) / ((highX - lowX) * camera.Aspect()));
        if (needed > 0.0f) { // a single point keeps the size it has
            halfHeight = needed;
            camera.SetOrthographic(halfHeight, camera.NearClip(), camera.FarClip());
        }
        const float halfWidth = halfHeight * camera.Aspect();
        // The targets' middle goes to the middle of the usable band.
        across = (minX + maxX) * 0.5f - (lowX + highX) * 0.5f * halfWidth;
        upward = (minY + maxY) * 0.5f - (lowY + highY) * 0.5f * halfHeight;
    }
    position_ = right * across + up * upward + forward * along;
    Apply();
}

void CameraRig::EnsurePlacement() const {
    if (!placed_) {
        placed_ = true;
        position_ = GetTransform().Position();
        rotation_ = GetTransform().Rotation();
    }
}

glm::vec3 CameraRig::Position() const {
    EnsurePlacement();
    return position_;
}

void CameraRig::SetPosition(glm::vec3 position) {
    EnsurePlacement();
    position_ = position;
    Apply();
}

glm::quat CameraRig::Rotation() const {
    EnsurePlacement();
    return rotation_;
}

void CameraRig::SetRotation(const glm::quat& rotation) {
    EnsurePlacement();
    rotation_ = glm::normalize(rotation);
    Apply();
}

glm::vec3 CameraRig::EulerAngles() const {
    return QuatToEuler(Rotation());
}

void CameraRig::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(EulerToQuat(degrees));
}

void CameraRig::SetNoiseSeed(std::uint32_t seed) {
    seed_ = seed;
    phase_ = 0.0;
}

void CameraRig::Update() {
    Camera* camera = DrivenCamera();
    if (framingEveryFrame_ && camera != nullptr && GatherTargets()) {
        Place(*camera);
    }
    phase_ += static_cast<double>(Clock().deltaTime * frequencyGain_ * profile_.frequency);
    Apply();
}

void CameraRig::Apply() {
    EnsurePlacement();
    glm::vec3 position = position_;
    glm::quat rotation = rotation_;
    if (amplitudeGain_ != 0.0f && frequencyGain_ != 0.0f) {
        glm::vec3 shift{0.0f};
        glm::vec3 turn{0.0f};
        for (int axis = 0; axis < 3; ++axis) {
            const auto channel = static_cast<std::uint32_t>(axis);
            shift[axis] = Noise(seed_, channel, phase_) * profile_.positionAmplitude[axis] * amplitudeGain_;
            turn[axis] =
                Noise(seed_, channel + 3, phase_) * profile_.rotationAmplitude[axis] * amplitudeGain_;
        }
        position += rotation_ * shift;
        rotation = rotation_ * EulerToQuat(turn);
    }
    Transform& own = GetTransform();
    Camera* camera = DrivenCamera();
    if (camera != nullptr && &camera->Object() != &Object()) {
        own.SetPositionAndRotation(position_, rotation_);
        camera->GetTransform().SetPositionAndRotation(position, rotation);
    } else {
        own.SetPositionAndRotation(position, rotation);
    }
}

} // namespace engine
