// Handles to tweens. A tween is owned by its TweenSystem; what the game keeps is a small handle,
// copied freely. A handle stays safe after its tween ended: every operation on a tween that was
// killed, completed and discarded, or never made does nothing, and the queries read false.
// A handle must not outlive the scene whose tween system made it.
//
// Options are set by chaining on the handle a builder returns:
//     tweens.LocalMove(object, target, 0.4f).SetEase(Easing::InBack).OnComplete([this] { Arrived(); });
#pragma once

#include "engine/tween/Easing.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SceneObject;
class TweenSystem;

// What a loop does when it reaches its end: start again, or come back (back and forth).
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Anything with `float Evaluate(float) const`, such as an authored curve.
template <typename C>
concept EvaluatesCurve = requires(const C& curve, float t) {
    { curve.Evaluate(t) } -> std::convertible_to<float>;
};

// What every handle, of a single tween or of a sequence, can do.
class TweenRef {
public:
    TweenRef() = default;

    // The tween exists: not killed, and not discarded after completing.
    bool IsActive() const;
    // Active, not paused and not yet complete (waiting out its delay counts as playing).
    bool IsPlaying() const;
    // Seconds of one loop, without the delay.
    float Duration() const;
    // Seconds from the start to the end of the last loop, delay included; -1 for endless loops.
    float FullDuration() const;

    // Stops where it stands; the completion callback is not called.
    void Kill();
    // Jumps to the end at once: callbacks still ahead of it run, in order, then the completion
    // callback. An endless loop ends with its current loop.
    void Complete();
    // Plays again from the beginning, its delay included, from the start values recorded when
    // it first started; the values go back to them at once. Works on a completed tween that
    // was not discarded.
    void Restart();
    void Pause();
    // Resumes a paused tween; does nothing to a completed one (restart it instead).
    void Play();

    bool operator==(const TweenRef&) const = default;

protected:
    TweenRef(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}

    friend class TweenSystem;

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// The options, returning the handle itself so that they chain.
template <typename Self> class TweenOptions : public TweenRef {
public:
    // Seconds to wait before starting; the start values are recorded when the wait is over.
    Self& SetDelay(float seconds);
    Self& SetEase(Easing easing);
    // Shapes the progress by a callable from time fraction (0..1) to progress.
    Self& SetEase(EaseCurve curve);
    template <EvaluatesCurve C> Self& SetEaseCurve(C curve) {
        return SetEase(EaseCurve([curve = std::move(curve)](float t) { return curve.Evaluate(t); }));
    }
    // `count` plays in all (1 plays once), or -1 for endless.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // On (the default): the tween is discarded when it completes. Off: it stays, completed,
    // and can be restarted.
    Self& SetAutoKill(bool autoKill);
    // Called once, when the tween first starts (after its delay).
    Self& OnStart(std::function<void()> callback);
    // Called each time the tween completes (not when it is killed).
    Self& OnComplete(std::function<void()> callback);
    // The tween also dies with this object (as it dies with the object it moves), without its
    // completion callback. Ties a sequence whose callbacks reach into an object to that object.
    Self& SetLink(SceneObject& object);

protected:
    using TweenRef::TweenRef;

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint32_t generation)
        : TweenOptions(system, index, generation) {}
};

} // namespace engine
