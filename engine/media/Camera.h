// A camera: how the world is seen from its object's world placement. It looks along its
// object's forward axis (+z local) with +y local up and +x local to the right, the same
// left-handed axes as the world (x right, y up, z depth away from the player). The object's
// scale plays no part.
//
// Perspective cameras have a vertical field of view; orthographic ones a size, half the
// view's height in world units. The viewport is the picture's size in pixels, which the
// frontend sets when the window changes size.
//
// Screen points are in pixels, origin at the bottom-left corner of the viewport, (width,
// height) at the top-right; with them goes a depth, world units in front of the camera
// along its forward axis.
#pragma once

#include "engine/scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

enum class CameraProjection { Perspective, Orthographic };

class Camera final : public Component {
public:
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    CameraProjection Projection() const { return projection_; }
    // Perspective: vertical field of view in degrees (between 0 and 180), clip planes in
    // world units (0 < near < far). False, with a warning and nothing changed, otherwise.
    bool SetPerspective(float fieldOfViewDegrees, float nearClip, float farClip);
    // Orthographic: size is half the view's height in world units (above 0); near < far.
    // False, with a warning and nothing changed, otherwise.
    bool SetOrthographic(float size, float nearClip, float farClip);
    float FieldOfView() const { return fieldOfView_; } // degrees, vertical
    float OrthographicSize() const { return orthographicSize_; }
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }

    // Pixels. False, with a warning and nothing changed, unless both are above 0 (a window
    // shrunk to nothing keeps the last good viewport).
    bool SetViewport(int width, int height);
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    float Aspect() const; // width / height

    // World to camera space: x right, y up, z forward, in world units (left-handed).
    glm::mat4 ViewMatrix() const;
    // Camera space to OpenGL clip space: x and y of the view map to -1..1, the near clip plane
    // to depth -1 and the far one to +1. OpenGL's normalised device space is itself
    // left-handed (depth into the screen), so no mirroring is involved: a frontend draws with
    // ProjectionMatrix() * ViewMatrix() as they are. (glm::perspective is right-handed and
    // would expect the camera to look along -z; this is the left-handed form.)
    glm::mat4 ProjectionMatrix() const;

    // The pixel a world point shows at, and its depth. Meaningless for a point in the camera's
    // own plane (depth 0) of a perspective camera; a point behind it comes out mirrored, with
    // a negative depth.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The world point shown at pixel (x, y) at the given depth (z).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The ray through a pixel, from the near clip plane away from the camera: what a finger
    // on that pixel points at.
    Ray ScreenPointToRay(glm::vec2 screen) const;

private:
    // The pixel in normalised device coordinates (-1..1 across the viewport).
    glm::vec2 ToDevice(glm::vec2 screen) const;
    // Camera-space point shown at a device position and depth.
    glm::vec3 CameraSpacePoint(glm::vec2 device, float depth) const;

    CameraProjection projection_ = CameraProjection::Perspective;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int width_ = 1080; // the portrait reference the interface is laid out for
    int height_ = 1920;
};

class Scene;

// Gives every camera of the scene's active objects a viewport of `size` pixels (the window's
// drawable size), leaving those that have it already alone. Called every frame, it looks only at
// the cameras there are, not through the whole scene.
void SetCameraViewports(const Scene& scene, glm::ivec2 size);

} // namespace engine
