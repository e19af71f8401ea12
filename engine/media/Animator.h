// The parameters of an object's animation, set by game code and read by whatever plays the
// clips (a frontend's animation driver). The scene plays nothing itself: it keeps named
// parameters and a description of the states the animation set-up has.
//
// Parameters are triggers, integers, floats and bools, each kind with its own names. A trigger
// stays set until the driver consumes it, so a trigger fired in a frame the driver does not see
// (or fired twice before it looks) starts its animation exactly once. Reading a parameter that
// was never set gives 0 or false. Parameters keep their values while the object is inactive.
//
// A state may take its playback speed and its starting point from parameters: copies of one
// object can then start the same looping clip at different points, so they do not move in step.
#pragma once

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

struct AnimatorState {
    std::string name; // the clip or state of the animation set-up
    float speed = 1.0f;
    // A float parameter multiplied into the speed; empty for none. Until it is set it counts
    // as 1, so the clip plays at `speed`.
    std::string speedParameter;
    // Normalized time (0 the clip's start, 1 its end) the state starts at.
    float cycleOffset = 0.0f;
    // A float parameter that gives the starting point instead of cycleOffset once it is set;
    // empty for none.
    std::string cycleOffsetParameter;
};

class Animator : public Behaviour {
public:
    Animator() = default;
    explicit Animator(std::string controller) : controller_(std::move(controller)) {}

    // The animation set-up (clips and transitions) a frontend loads for this object.
    const std::string& Controller() const { return controller_; }
    void SetController(std::string controller) { controller_ = std::move(controller); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True, once, for a trigger that was set: the trigger is reset by reading it.
    bool ConsumeTrigger(std::string_view name);

    void SetInteger(std::string_view name, std::int32_t value);
    std::int32_t GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Describes a state; a state of the same name is replaced.
    void AddState(AnimatorState state);
    // nullptr for a state that was never described.
    const AnimatorState* FindState(std::string_view name) const;
    // The state's speed times its speed parameter; 1 for a state never described.
    float StateSpeed(std::string_view name) const;
    // The state's starting point, from its parameter when it has one; 0 for a state never
    // described. Not wrapped: a looping clip takes 1.25 as a quarter in.
    float StateCycleOffset(std::string_view name) const;

private:
    template <typename T> using Table = std::map<std::string, T, std::less<>>;

    template <typename T> static void Set(Table<T>& table, std::string_view name, T value);
    template <typename T> static T Get(const Table<T>& table, std::string_view name);
    // The float parameter, or nullptr when it was never set.
    const float* FindFloat(std::string_view name) const;

    std::string controller_;
    Table<bool> triggers_; // false once consumed or reset; entries are kept to reuse their names
    Table<std::int32_t> integers_;
    Table<float> floats_;
    Table<bool> bools_;
    Table<AnimatorState> states_;
};

} // namespace engine
