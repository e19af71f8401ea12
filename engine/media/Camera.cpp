/*
 * Converts between world space and screen pixels for a left-handed camera that looks along its own
 * +z, and keeps a list of all living cameras. Going to the screen uses the view and projection
 * matrices; coming back avoids inverting them and goes from pixels to device coordinates (-1 to
 * 1), then to a camera-space point, then through the object's rotation and position. Both
 * directions must agree on field of view, size and aspect, so a change to one needs the matching
 * change in the other.
 */
#include "engine/media/Camera.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

bool Camera::SetPerspective(float fieldOfViewDegrees, float nearClip, float farClip) {
    // The conditions are negated as a whole so that a NaN, which fails every comparison, is
    // refused too.
    if (!(fieldOfViewDegrees > 0.0f && fieldOfViewDegrees < 180.0f) ||
        !(nearClip > 0.0f && farClip > nearClip)) {
        Log::Warning(
            "Camera on {0}: a perspective needs a field of view between 0 and 180 degrees and 0 < near < "
            "far, not {1}, {2}, {3}.",
            Object().Name(), fieldOfViewDegrees, nearClip, farClip);
        return false;
    }
    projection_ = CameraProjection::Perspective;
    fieldOfView_ = fieldOfViewDegrees;
    near_ = nearClip;
    far_ = farClip;
    return true;
}

bool Camera::SetOrthographic(float size, float nearClip, float farClip) {
    // Unlike the perspective case, the near plane may be zero or negative, since nothing is
    // divided by depth here.
    if (!(size > 0.0f) || !(farClip > nearClip)) {
        Log::Warning(
            "Camera on {0}: an orthographic view needs a size above 0 and near < far, not {1}, {2}, {3}.",
            Object().Name(), size, nearClip, farClip);
        return false;
    }
    projection_ = CameraProjection::Orthographic;
    orthographicSize_ = size;
    near_ = nearClip;
    far_ = farClip;
    return true;
}

bool Camera::SetViewport(int width, int height) {
    // Refusing zero keeps the divisions in Aspect and ToDevice defined.
    if (width <= 0 || height <= 0) {
        Log::Warning("Camera on {0}: viewport {1} x {2} ignored, it keeps {3} x {4}.", Object().Name(), width,
                     height, width_, height_);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

float Camera::Aspect() const {
    return static_cast<float>(width_) / static_cast<float>(height_);
}

// The inverse of the camera's pose without its scale: the point is first moved by minus the
// position, then turned back. The conjugate is the inverse only of a unit quaternion, hence the
// normalize.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 turn = glm::mat4_cast(glm::conjugate(glm::normalize(transform.Rotation())));
    return glm::translate(turn, -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    if (projection_ == CameraProjection::Perspective) {
        return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
    }
    // The size is half the visible height: size 5 at aspect 2 shows 20 by 10 units.
    const float halfWidth = orthographicSize_ * Aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_, far_);
}

// The returned z is the distance along the camera's forward axis, not the projected depth, and is
// what ScreenToWorldPoint expects back.
glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 seen = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * seen;
    const glm::vec2 device = glm::vec2(clip) / clip.w;
    return {(device.x + 1.0f) * 0.5f * static_cast<float>(width_),
            (device.y + 1.0f) * 0.5f * static_cast<float>(height_), seen.z};
}

// The inverse of the pixel mapping in WorldToScreenPoint: x = 600 in a width of 800 gives 0.5.
glm::vec2 Camera::ToDevice(glm::vec2 screen) const {
    return {screen.x / static_cast<float>(width_) * 2.0f - 1.0f,
            screen.y / static_cast<float>(height_) * 2.0f - 1.0f};
}

// In perspective the visible half height grows with depth: at 90 degrees and depth 10 it is 10, so
// device x 0.5 at aspect 2 lands at x = 10. An orthographic view ignores depth for x and y.
glm::vec3 Camera::CameraSpacePoint(glm::vec2 device, float depth) const {
    if (projection_ == CameraProjection::Perspective) {
        const float halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * depth;
        return {device.x * halfHeight * Aspect(), device.y * halfHeight, depth};
    }
    return {device.x * orthographicSize_ * Aspect(), device.y * orthographicSize_, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const Transform& transform = GetTransform();
    return transform.Position() +
           transform.Rotation() * CameraSpacePoint(ToDevice(glm::vec2(screen)), screen.z);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const Transform& transform = GetTransform();
    const glm::vec2 device = ToDevice(screen);
    const glm::quat rotation = glm::normalize(transform.Rotation());
    Ray ray;
    // The ray starts on the near plane rather than at the camera. In perspective, depth 1 below
    // serves only to get a direction through the same device point; orthographic rays all run
    // parallel to forward.
    ray.origin = transform.Position() + rotation * CameraSpacePoint(device, near_);
    ray.direction = projection_ == CameraProjection::Perspective
                        ? glm::normalize(rotation * CameraSpacePoint(device, 1.0f))
                        : rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return ray;
}

namespace {

// Every camera there is, in the order they were made: a game has one or two.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    LiveCameras().push_back(this);
}

// Without this the list would keep a dangling pointer for SetCameraViewports to follow.
Camera::~Camera() {
    std::erase(LiveCameras(), this);
}

void SetCameraViewports(const Scene& scene, glm::ivec2 size) {
    for (Camera* camera : LiveCameras()) {
        const SceneObject& object = camera->Object();
        // Cameras of other scenes and inactive ones are passed over; an inactive camera gets the
        // size on the first call after it becomes active.
        if (&object.GetScene() == &scene && object.ActiveInHierarchy() &&
            (camera->PixelWidth() != size.x || camera->PixelHeight() != size.y)) {
            camera->SetViewport(size.x, size.y);
        }
    }
}

} // namespace engine
