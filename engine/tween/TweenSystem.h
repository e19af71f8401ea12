// The tween system: owns every tween and sequence of a scene and advances them in the frame's
// tween stage by the scene clock's frame step (scaled game time).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The value types a generic tween can carry. An int is interpolated as a real number and
// rounded to the nearest whole number each time it is set.
template <typename T> struct TweenValueTraits;
template <> struct TweenValueTraits<float> {
    static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};
template <> struct TweenValueTraits<int> {
    static glm::vec4 Pack(int v) { return {static_cast<float>(v), 0.0f, 0.0f, 0.0f}; }
    static int Unpack(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <> struct TweenValueTraits<glm::vec2> {
    static glm::vec4 Pack(glm::vec2 v) { return {v, 0.0f, 0.0f}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <> struct TweenValueTraits<glm::vec3> {
    static glm::vec4 Pack(glm::vec3 v) { return {v, 0.0f}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <> struct TweenValueTraits<glm::vec4> { // colours: red, green, blue, opacity
    static glm::vec4 Pack(glm::vec4 v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

template <typename T>
concept TweenValue = requires(T value, const glm::vec4& packed) {
    { TweenValueTraits<T>::Pack(value) } -> std::same_as<glm::vec4>;
    { TweenValueTraits<T>::Unpack(packed) } -> std::same_as<T>;
};

enum class Axis : std::uint8_t { X = 0, Y = 1, Z = 2 };

// Add it once per scene: auto& tweens = scene.AddSystem<engine::TweenSystem>(scene);
//
// Timing. A tween made during a frame (in an update, a routine, another tween's callback) is
// first advanced in the next frame's tween stage, so its time counts from the frame it was
// made in: a 0.5 s tween made at game time T completes in the first frame at which T + 0.5 s
// has passed (within 1e-5 s, for the sums of float frame steps); one of no duration jumps to
// its end in the next frame. A restart counts the same way, from the frame it was asked in.
// Start values are recorded when a tween first starts, after its delay, and kept for every
// restart and loop.
//
// Lifetime. A tween dies with the object it changes (and with an object it is linked to): it
// is killed without its completion callback before the object is freed, and a sequence holding
// such a tween dies with it. Killing any tween from inside any callback is safe.
//
// Other engine parts make their own tweens (an interface opacity, a bar value, a colour) as
// thin wrappers over To(): a getter and a setter on the component, bound to its object.
class TweenSystem final : public SceneSystem {
public:
    // `capacity`: tween records made ready up front, so that play does not allocate them.
    explicit TweenSystem(Scene& scene, std::size_t capacity = 256);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;
    ~TweenSystem() override;

    void OnFrameStage(FrameStage stage) override;
    void OnObjectDestroyed(SceneObject& object) override;

    // A value of `target` read through `getter` when the tween starts and written through
    // `setter` every frame, to `end` over `duration` seconds.
    template <TweenValue T>
    Tween To(SceneObject& target, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        using Traits = TweenValueTraits<T>;
        return MakeValue(
            target, [get = std::move(getter)] { return Traits::Pack(get()); },
            [set = std::move(setter)](const glm::vec4& value) { set(Traits::Unpack(value)); },
            Traits::Pack(end), duration);
    }
    // From a given start instead of the value at the start, written through `setter` only.
    template <TweenValue T>
    Tween FromTo(SceneObject& target, std::type_identity_t<std::function<void(T)>> setter, T start, T end,
                 float duration) {
        using Traits = TweenValueTraits<T>;
        return MakeValue(
            target, nullptr,
            [set = std::move(setter)](const glm::vec4& value) { set(Traits::Unpack(value)); },
            Traits::Pack(end), duration, Traits::Pack(start));
    }
    // The same for a value of a component; the tween dies with the component's object.
    template <TweenValue T>
    Tween To(Component& target, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        return To<T>(target.Object(), std::move(getter), std::move(setter), end, duration);
    }

    // Transform tweens, each to an end value over `duration` seconds.
    Tween LocalMove(SceneObject& target, glm::vec3 end, float duration);
    Tween LocalMoveAxis(SceneObject& target, Axis axis, float end, float duration);
    Tween Move(SceneObject& target, glm::vec3 end, float duration); // world position
    // Local Euler angles (degrees), each interpolated straight from its reading at the start
    // (0..360) to `end`, never the shorter way round: (0, 350, 0) to (-360, 0, 0) turns once
    // about x while the 350 degrees of yaw unwind to 0.
    Tween LocalRotate(SceneObject& target, glm::vec3 endDegrees, float duration);
    // Turns by `degrees` (Euler angles, any size: 720 is two full turns) about the object's own
    // axes, on top of whatever else turns it meanwhile.
    Tween LocalRotateBy(SceneObject& target, glm::vec3 degrees, float duration);
    Tween LocalScale(SceneObject& target, glm::vec3 end, float duration);
    Tween LocalScale(SceneObject& target, float end, float duration); // uniform
    // Swings the local scale by `punch` and back: `vibrato` swings per second, each swing back
    // through the start reaching `elasticity` (0..1) of the swing out, fading to nothing. It
    // starts and ends exactly at the start scale.
    Tween PunchScale(SceneObject& target, glm::vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // Moves along Bezier segments from the position at the start, in the parent's space
    // (local) or in world space, at constant speed along the path; the easing (or an authored
    // curve) shapes the fraction of the path's length covered.
    Tween LocalPath(SceneObject& target, std::span<const PathSegment> segments, float duration);
    Tween Path(SceneObject& target, std::span<const PathSegment> segments, float duration);

    // An empty sequence, linear as a whole; it starts next frame like any tween.
    Sequence CreateSequence();

    // Makes room for `count` tweens in all, so that play does not allocate.
    void Reserve(std::size_t count);
    // Tweens and sequences in existence (nested ones included).
    std::size_t LiveCount() const { return live_; }
    // Of those, the ones with a target object that `counts` accepts (a sequence has no target
    // of its own: its steps are counted).
    std::size_t LiveCountOn(const std::function<bool(const SceneObject&)>& counts) const;
    // How far each free-standing tween and sequence alive has come: its own time in seconds,
    // delay included, in the order they play.
    std::vector<double> PlayTimes() const;

private:
    friend class TweenRef;
    template <typename> friend class TweenOptions;
    friend class Sequence;

    // The free-standing tween being played, to notice when a callback killed, restarted or
    // completed it.
    struct Run {
        std::uint32_t root;
        std::uint32_t epoch;
    };

    // Calls into game code (callbacks, getters, setters) happen inside a guard: records
    // killed meanwhile are freed only when the outermost guard ends.
    class Guard {
    public:
        explicit Guard(TweenSystem& system) : system_(system) { ++system_.depth_; }
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        TweenSystem& system_;
    };

    // Without a getter, `start` is the start value.
    Tween MakeValue(SceneObject& target, std::function<glm::vec4()> get,
                    std::function<void(const glm::vec4&)> set, glm::vec4 end, float duration,
                    glm::vec4 start = glm::vec4(0.0f));
    std::uint32_t Allocate(TweenKind kind, SceneObject* target, float duration);
    // A tween of `target` toward `to` (as many components as the kind uses).
    Tween MakeTo(TweenKind kind, SceneObject& target, glm::vec4 to, float duration);
    TweenRecord* Find(const TweenRef& handle);
    const TweenRecord* Find(const TweenRef& handle) const;
    TweenRecord* FindFree(const TweenRef& handle, const char* operation);
    std::uint32_t RootOf(std::uint32_t index) const;
    void LinkObject(std::uint32_t index, int which, ObjectHandle object);
    void UnlinkObject(std::uint32_t index, int which);

    // Controls.
    bool IsPlaying(const TweenRef& handle) const;
    void SetLoops(TweenRecord& record, int count, LoopType type);
    double LoopDuration(const TweenRecord& record) const;
    double Span(const TweenRecord& record) const;
    void Kill(std::uint32_t index);
    void Release(std::uint32_t index);
    void CompleteNow(std::uint32_t index);
    void RestartNow(std::uint32_t index);

    // Playing.
    bool Interrupted(const Run& run) const;
    float ProgressAt(const TweenRecord& record, double position) const;
    bool Render(std::uint32_t index, double time, const Run& run);
    bool RenderSequence(std::uint32_t index, double position, const Run& run);
    bool DriveTo(std::uint32_t index, double time, const Run& run);
    bool Finish(std::uint32_t index, const Run& run);
    void BeginPass(std::uint32_t index, std::int64_t pass);
    void ResetPass(std::uint32_t index);
    void Pose(std::uint32_t index, double time);
    void PoseSequence(std::uint32_t index, double time);
    void ShowStart(std::uint32_t index);
    void Capture(std::uint32_t index, SceneObject* object);
    void Apply(TweenRecord& record, SceneObject* object, float progress);
    float Shape(const TweenRecord& record, float fraction) const;
    SceneObject* TargetOf(const TweenRecord& record) const;

    // Sequence building: a tween (or, without one, a callback) placed on the timeline.
    enum class Placement { AtEnd, WithLast, AtTime };
    void AddStep(const TweenRef& sequence, const TweenRef* tween, Placement placement, double atSeconds,
                 std::function<void()> callback, const char* operation);
    void AddInterval(const TweenRef& sequence, float seconds, bool prepend);
    bool CanPlace(std::uint32_t sequence, const TweenRef& child, const char* operation);

    Scene& scene_;
    std::deque<TweenRecord> records_; // stable: callbacks may add tweens while one plays
    std::vector<std::uint32_t> free_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> roots_; // free-standing: index, generation
    std::vector<std::uint32_t> released_;                        // killed during a guard
    std::vector<std::uint32_t> objectChains_;                    // first entry of each object slot's chain
    std::size_t live_ = 0;
    int depth_ = 0;
};

} // namespace engine
