/*
 * Builds keyframe curves in code or from JSON and samples them with cubic Hermite interpolation.
 * Every route into a curve keeps two rules that Evaluate depends on: key times strictly increase
 * and all numbers are finite. AddKey enforces them by searching for the insertion point, while
 * Load checks each key as it reads it. Loading runs from LoadFile through Load, ReadKey and
 * ReadNumber, and the first problem found stops it and travels back up in the error string.
 */
#include "engine/media/AnimationCurve.h"

#include "engine/records/JsonText.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

using Json = nlohmann::json;

std::string FieldError(std::string_view field, const Json& value, std::string_view problem) {
    return fmt::format("field \"{}\": {} {}", field, ShortJsonText(value), problem);
}

bool IsFinite(const Keyframe& key) {
    return std::isfinite(key.time) && std::isfinite(key.value) && std::isfinite(key.inTangent) &&
           std::isfinite(key.outTangent);
}

// Reads one number of a key into `target`. A missing field is an error only when `required`.
bool ReadNumber(const Json& key, std::string_view name, const std::string& keyField, bool required,
                float& target, std::string& error) {
    // The target is written only at the very end, so a missing optional tangent keeps the 0 that
    // Keyframe starts with.
    const auto found = key.find(name);
    const std::string field = fmt::format("{}.{}", keyField, name);
    if (found == key.end()) {
        if (required) {
            error = fmt::format("field \"{}\" is missing", field);
            return false;
        }
        return true;
    }
    if (!found->is_number()) {
        error = FieldError(field, *found, "is not a number");
        return false;
    }
    // Finiteness is tested after narrowing, because a number such as 1e39 fits a double but not a
    // float.
    const auto number = static_cast<float>(found->get<double>());
    if (!std::isfinite(number)) {
        error = FieldError(field, *found, "is too large for a single-precision number");
        return false;
    }
    target = number;
    return true;
}

bool ReadKey(const Json& json, const std::string& keyField, Keyframe& key, std::string& error) {
    if (!json.is_object()) {
        error = FieldError(keyField, json, "is not a key (an object with a time and a value)");
        return false;
    }
    // Unknown names are refused before any number is read; otherwise a misspelt optional tangent
    // would silently become 0.
    for (const auto& item : json.items()) {
        const std::string& name = item.key();
        if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent") {
            error = FieldError(fmt::format("{}.{}", keyField, name), item.value(), "is not a field of a key");
            return false;
        }
    }
    return ReadNumber(json, "time", keyField, true, key.time, error) &&
           ReadNumber(json, "value", keyField, true, key.value, error) &&
           ReadNumber(json, "inTangent", keyField, false, key.inTangent, error) &&
           ReadNumber(json, "outTangent", keyField, false, key.outTangent, error);
}

} // namespace

// With equal times the slope is 0 and the second AddKey is refused as a duplicate, which leaves
// one key and so startValue everywhere. Otherwise both tangents equal the slope of the line, which
// makes the Hermite segment straight: from (0, 0) to (2, 1) the slope is 0.5, and time 1 gives
// 0.125 + 0.5 - 0.125 = 0.5.
AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve;
    const float span = endTime - startTime;
    const float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    curve.AddKey({startTime, startValue, slope, slope});
    curve.AddKey({endTime, endValue, slope, slope});
    return curve;
}

// From (0, 0) to (1, 1) only the h01 term remains, so time 0.25 gives 3 * 0.0625 - 2 * 0.015625 =
// 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    AnimationCurve curve;
    curve.AddKey({startTime, startValue, 0.0f, 0.0f});
    curve.AddKey({endTime, endValue, 0.0f, 0.0f});
    return curve;
}

// A NaN time would break the ordering the binary searches need, and two keys at one time would
// give Evaluate a segment of zero length to divide by.
bool AnimationCurve::AddKey(const Keyframe& key) {
    if (!IsFinite(key)) {
        return false;
    }
    const auto at =
        std::lower_bound(keys_.begin(), keys_.end(), key.time,
                         [](const Keyframe& existing, float time) { return existing.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        return false;
    }
    keys_.insert(at, key);
    return true;
}

// The two end checks also settle a curve with one key, so the segment code below runs only with at
// least two keys and a time strictly between the first and last. That is why the search result is
// neither the beginning nor the end, and both it and its predecessor can be dereferenced. A time
// exactly on an inner key makes that key `from`, with s = 0, and returns its value.
float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // Written so that a NaN time lands on the first value rather than on a segment.
    if (!(time > first.time)) {
        return first.value;
    }
    if (time >= last.time) {
        return last.value;
    }
    // The segment [keys_[i], keys_[i + 1]) that holds `time`; first.time < time < last.time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float at, const Keyframe& key) { return at < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *std::prev(next);

    // The tangents are slopes per unit of time while s runs from 0 to 1, so both are scaled by the
    // span below.
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

float AnimationCurve::LastKeyTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

// The keys gather in a local curve that is moved into `out` only after the last one passes, so a
// failure halfway leaves `out` alone. An empty list is accepted and gives a curve without keys.
bool AnimationCurve::Load(const nlohmann::json& json, AnimationCurve& out, std::string& error) {
    if (!json.is_object()) {
        error = fmt::format("holds {}, not a JSON object", ShortJsonText(json));
        return false;
    }
    for (const auto& item : json.items()) {
        if (item.key() != "keys") {
            error = FieldError(item.key(), item.value(), "is not a field of a curve");
            return false;
        }
    }
    const auto keys = json.find("keys");
    if (keys == json.end()) {
        error = "field \"keys\" is missing";
        return false;
    }
    if (!keys->is_array()) {
        error = FieldError("keys", *keys, "is not a list of keys");
        return false;
    }

    AnimationCurve curve;
    curve.keys_.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const std::string keyField = fmt::format("keys[{}]", i);
        Keyframe key;
        if (!ReadKey((*keys)[i], keyField, key, error)) {
            return false;
        }
        // Authors list keys in order; a key out of order is a mistake, not something to sort.
        if (!curve.keys_.empty() && !(key.time > curve.keys_.back().time)) {
            // ReadKey has succeeded by now, so the "time" field exists and the result of find can
            // be dereferenced.
            error =
                FieldError(keyField + ".time", *(*keys)[i].find("time"),
                           fmt::format("is not after the previous key's time {}", curve.keys_.back().time));
            return false;
        }
        // Appending directly keeps the order, since the time was just compared with the last key
        // and ReadNumber let only finite numbers through.
        curve.keys_.push_back(key);
    }
    out = std::move(curve);
    return true;
}

bool AnimationCurve::LoadFile(const std::filesystem::path& path, AnimationCurve& out, std::string& error) {
    const std::string file = path.string();
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        error = fmt::format("{}: there is no such file", file);
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ignored);
    // If the size cannot be obtained, this limit is skipped and the read below decides the
    // outcome.
    if (!ignored && size > largestRecordFile) {
        error = fmt::format("{}: is {} bytes long, more than the largest record file read ({} bytes)", file,
                            size, largestRecordFile);
        return false;
    }
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        error = fmt::format("{}: cannot be read", file);
        return false;
    }
    std::string problem;
    const std::optional<Json> json = ParseJson(*text, problem);
    if (!json) {
        error = fmt::format("{}: {}", file, problem);
        return false;
    }
    // Load knows nothing of files, so its message gets the path put in front here, as the other
    // failures do.
    if (!Load(*json, out, error)) {
        error = fmt::format("{}: {}", file, error);
        return false;
    }
    return true;
}

} // namespace engine
