// An authored curve of floats over a float parameter: keys with a value and the slopes on either
// side, joined by cubic Hermite segments. Used to shape motions (progress along a path over time)
// and speeds (a multiplier over a distance).
//
// Outside its keys the curve holds still: before the first key it gives the first key's value,
// after the last key the last key's value. Callers rely on this when they read the curve beyond
// the range it was authored for (a parameter that grows past 1, for example), so it is part of
// the contract, not an accident. A curve with one key is that key's value everywhere; a curve
// with no keys is 0 everywhere.
//
// Curves are authored as JSON:
//   { "keys": [ { "time": 0, "value": 0, "inTangent": 0, "outTangent": 1 }, ... ] }
// "time" and "value" are required in every key, the two tangents default to 0 (flat), and the
// keys are listed in strictly increasing time. Anything else is refused with a message that names
// the field and the value; nothing here throws.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f; // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;

    // A straight line from (startTime, startValue) to (endTime, endValue), flat outside it.
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // An S-shaped curve between the same two points: flat tangents at both ends.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    // Adds a key in time order. False, with the curve unchanged, when a key already has that time
    // or a number of the key is not finite.
    bool AddKey(const Keyframe& key);
    std::span<const Keyframe> Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

    float Evaluate(float time) const;
    // The time of the last key; 0 for a curve without keys.
    float LastKeyTime() const;

    // Reads a curve from a parsed JSON value. On success `out` is replaced; on failure `out` is
    // left as it was and `error` says what is wrong, in the form
    //   field "keys[1].time": 0.25 is not after the previous key's time 0.5
    static bool Load(const nlohmann::json& json, AnimationCurve& out, std::string& error);
    // Reads a curve file; the error starts with the file's path as given.
    static bool LoadFile(const std::filesystem::path& path, AnimationCurve& out, std::string& error);

private:
    std::vector<Keyframe> keys_; // in strictly increasing time
};

} // namespace engine
