// A virtual-camera rig: it places a camera so that a set of target points stays in view, and
// can shake it with smooth noise.
//
// Framing. The rig looks along a fixed direction, its own rotation (authored as Euler
// angles). It slides the camera along that direction and across it until every target fits
// inside the view, the margin left free on each side, as close to the targets as that allows
// (a perspective camera) or with the smallest view that holds them (an orthographic camera,
// whose size the rig sets). The nearest target always stays at least the minimum distance in
// front. Targets are fixed world points or objects whose world position is read at each
// framing. It frames every frame, in its Update, or only when asked.
//
// Noise. A noise profile gives the largest offsets (world units along the camera's own axes,
// degrees about them) and a frequency in hertz; the amplitude gain scales the offsets and the
// frequency gain the speed. Either gain at 0 means no noise. The noise is smooth and
// pseudo-random, and replays exactly for a seed.
//
// Placement. The rig's position and rotation are its placement without noise; reading and
// writing them never sees the noise. The camera it drives gets the placement plus the noise.
// The camera may sit on the rig's own object (then that object moves with the noise) or on
// another (then the rig's object keeps the placement without noise).
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Camera;
class SceneObject;

class CameraRig final : public Behaviour {
public:
    struct NoiseProfile {
        glm::vec3 positionAmplitude{0.1f, 0.1f, 0.0f}; // world units along right, up, forward
        glm::vec3 rotationAmplitude{0.5f, 0.5f, 0.5f}; // degrees about right, up, forward
        float frequency = 10.0f;                       // hertz
    };

    CameraRig() = default;

    // The camera it drives. Until one is given, a camera on its own object.
    void SetCamera(Camera& camera);
    Camera* DrivenCamera() const;

    void AddTarget(glm::vec3 worldPoint);
    void AddTarget(SceneObject& object); // dropped once the object is destroyed
    void ClearTargets();

    // Part of the view kept free on each side, a fraction of its width and of its height in
    // [0, 0.5). False, with a warning and nothing changed, otherwise.
    bool SetMargin(float fraction);
    // The same for each side on its own (a game whose interface covers the top of the screen
    // keeps more free there): each in [0, 1), the two of an axis together below 1.
    struct Margins {
        float left = 0.1f;
        float right = 0.1f;
        float bottom = 0.1f;
        float top = 0.1f;
    };
    bool SetMargins(const Margins& margins);
    const Margins& GetMargins() const { return margins_; }
    // World units the nearest target stays in front of the camera; never less than the
    // camera's near clip distance.
    void SetMinimumDistance(float distance) { minimumDistance_ = distance; }
    float MinimumDistance() const { return minimumDistance_; }
    void SetFramingEveryFrame(bool everyFrame) { framingEveryFrame_ = everyFrame; }
    bool FramingEveryFrame() const { return framingEveryFrame_; }
    // Places the rig to frame the targets now. False, with a warning, without a target or a
    // camera.
    bool Frame();

    // World placement without noise.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const; // degrees, each in [0, 360)
    void SetEulerAngles(glm::vec3 degrees);

    void SetNoiseProfile(const NoiseProfile& profile) { profile_ = profile; }
    const NoiseProfile& GetNoiseProfile() const { return profile_; }
    // Restarts the noise from the beginning of the sequence the seed gives.
    void SetNoiseSeed(std::uint32_t seed);
    float AmplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float gain) { amplitudeGain_ = gain; }
    float FrequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float gain) { frequencyGain_ = gain; }

protected:
    void Update() override;

private:
    struct Target {
        ObjectHandle object; // empty for a fixed point
        glm::vec3 point{0.0f};
    };

    // Takes the placement from its object the first time it is needed.
    void EnsurePlacement() const;
    // Gives the driven camera (and the rig's own object) the placement plus the noise.
    void Apply();
    // Gathers the targets' world positions into points_; false when there are none.
    bool GatherTargets();
    // Frames the gathered points with the camera's lens.
    void Place(Camera& camera);

    Handle<Camera> camera_;
    bool cameraGiven_ = false;
    std::vector<Target> targets_;
    std::vector<glm::vec3> points_; // reused by every framing
    Margins margins_;
    float minimumDistance_ = 1.0f;
    bool framingEveryFrame_ = true;

    mutable bool placed_ = false;
    mutable glm::vec3 position_{0.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};

    NoiseProfile profile_;
    std::uint32_t seed_ = 0;
    double phase_ = 0.0; // noise periods run through so far
    float amplitudeGain_ = 0.0f;
    float frequencyGain_ = 0.0f;
};

} // namespace engine
