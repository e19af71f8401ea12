/*
 * Turns one JSON text into a settings object, or into a list of problems and no object. The work
 * is split: three fields with nested values are lifted out and read here, and the record reader
 * handles the rest. Both sides report to the same reader, so its Finish gives one verdict over all
 * fields. LoadFile only fetches the bytes and passes them to FromText.
 */
#include "game/cards/CardSetting.h"

#include "engine/records/JsonText.h"
#include "engine/records/RecordReader.h"

#include <cmath>
#include <fmt/core.h>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace {

using Json = nlohmann::json;

// Each of these three names is used twice in FromText, once to take the field out and once to read
// it. A field that is taken but not read would vanish without an error, because the reader no
// longer sees it.
constexpr std::string_view modelMapField = "cardModelByValue";
constexpr std::string_view matchFXPositionOffsetField = "matchFXPositionOffset";
constexpr std::string_view matchScaleForceField = "matchScaleForce";

// The record fields the plain record reader has no reading for, taken out of the record before
// it sees the rest.
using TakenFields = std::map<std::string, Json, std::less<>>;

// Leaves the target as it was when the field is missing or wrong: the numbers are gathered in a
// local vector and assigned only once all three have passed.
void ReadVector(engine::RecordReader& reader, const TakenFields& taken, std::string_view field,
                glm::vec3& target) {
    const auto found = taken.find(field);
    if (found == taken.end()) {
        return;
    }
    const Json& value = found->second;
    // The size is tested before the elements are indexed. [0, 1.5, 2] passes, whole numbers
    // included; [1, 2] and ["1", 2, 3] do not.
    const bool threeNumbers = value.is_array() && value.size() == 3 && value[0].is_number() &&
                              value[1].is_number() && value[2].is_number();
    if (!threeNumbers) {
        reader.Fail(field, engine::ShortJsonText(value), "is not a list of three numbers [x, y, z]");
        return;
    }
    glm::vec3 read{0.0f};
    for (glm::vec3::length_type i = 0; i < 3; ++i) {
        read[i] = static_cast<float>(value[static_cast<std::size_t>(i)].get<double>());
        // A number such as 1e39 fits a double but turns infinite as a float, so the check has to
        // come after the narrowing.
        if (!std::isfinite(read[i])) {
            reader.Fail(field, engine::ShortJsonText(value), "is too large for a single-precision number");
            return;
        }
    }
    target = read;
}

// Lists every accepted name, separated by commas, so that the error for a bad key shows what could
// have been written.
std::string CardValueNames() {
    std::string names;
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        names += fmt::format("{}{}", names.empty() ? "" : ", ", entry.name);
    }
    return names;
}

// All or nothing: entries go into a local map that replaces the target only when every one was
// good. An empty object is valid and gives an empty map.
void ReadModelMap(engine::RecordReader& reader, const TakenFields& taken, CardSetting::ModelMap& target) {
    const auto found = taken.find(modelMapField);
    if (found == taken.end()) {
        return;
    }
    const Json& value = found->second;
    if (!value.is_object()) {
        reader.Fail(modelMapField, engine::ShortJsonText(value),
                    "is not an object of card value names and model template names, like "
                    "{\"Ace\": \"CardModel_Ace\"}");
        return;
    }
    CardSetting::ModelMap models;
    bool ok = true;
    for (const auto& item : value.items()) {
        const auto cardValue = engine::ParseEnum<EntityValue>(item.key());
        if (!cardValue) {
            reader.Fail(modelMapField, engine::RecordReader::Quoted(item.key()),
                        fmt::format("is not a card value name ({})", CardValueNames()));
            // The loop goes on after a bad entry so that one load reports all of them, while the
            // flag keeps the partial map from being used.
            ok = false;
            continue;
        }
        if (!item.value().is_string()) {
            reader.Fail(fmt::format("{}.{}", modelMapField, item.key()), engine::ShortJsonText(item.value()),
                        "is not a text");
            ok = false;
            continue;
        }
        models[*cardValue] = item.value().get<std::string>();
    }
    if (ok) {
        target = std::move(models);
    }
}

} // namespace

CardSetting::CardSetting(std::string name) : name_(std::move(name)) {}

bool CardSetting::TryGetCardModel(EntityValue value, std::string_view& model) const {
    const auto found = cardModelByValue_.find(value);
    if (found == cardModelByValue_.end()) {
        return false;
    }
    model = found->second;
    return true;
}

std::unique_ptr<CardSetting> CardSetting::FromText(const std::filesystem::path& file, std::string_view text,
                                                   const CurveLookup& findCurve,
                                                   std::vector<std::string>& errors) {
    // The vectors and the model map are taken out and read here; the reader gets every other
    // field, so it still reports the fields nobody reads. Text that is not a JSON object goes to
    // the reader as it is, which says what is wrong with it.
    std::string ignored; // the reader says it again, with the text
    // Text that cannot be parsed becomes a null value here, which is not an object, so it takes
    // the same path as a top-level list or number.
    Json root = engine::ParseJson(text, ignored).value_or(Json());
    TakenFields taken;
    const bool isObject = root.is_object();
    if (isObject) {
        for (const std::string_view field :
             {modelMapField, matchFXPositionOffsetField, matchScaleForceField}) {
            const auto found = root.find(field);
            if (found != root.end()) {
                // The value is moved out before the erase, which invalidates the iterator.
                taken.emplace(std::string(field), std::move(*found));
                root.erase(found);
            }
        }
    }
    // The shortened object is written back to compact text for the reader. The replace handler
    // substitutes invalid UTF-8 bytes, where the default one would throw.
    auto reader = isObject ? engine::RecordReader::FromText(
                                 file.string(), root.dump(-1, ' ', false, Json::error_handler_t::replace))
                           : engine::RecordReader::FromText(file.string(), text);

    auto setting = std::make_unique<CardSetting>(file.stem().string());
    // When the text did not parse, the fields are skipped, but Finish below still runs and its
    // errors are passed on.
    if (reader.Parsed()) {
        ReadModelMap(reader, taken, setting->cardModelByValue_);
        ReadVector(reader, taken, matchFXPositionOffsetField, setting->matchFXPositionOffset_);
        reader.Float("moveTime", setting->moveTime_);
        reader.Enum("moveEase", setting->moveEase_);
        reader.Float("pickTime", setting->pickTime_);
        reader.Float("pickHeight", setting->pickHeight_);
        reader.Enum("pickEase", setting->pickEase_);
        reader.Float("matchScaleTime", setting->matchScaleTime_);
        ReadVector(reader, taken, matchScaleForceField, setting->matchScaleForce_);
        reader.Float("matchDelayBeforeMovement", setting->matchDelayBeforeMovement_);
        reader.Float("matchMovementTime", setting->matchMovementTime_);
        reader.Enum("matchMovementEase", setting->matchMovementEase_);
        reader.Float("startPointPullUp", setting->startPointPullUp);
        reader.Float("middleControlPointPullStrength", setting->middleControlPointPullStrength);
        reader.Float("pathMiddlePullUpStrength", setting->pathMiddlePullUpStrength);

        std::string curveName;
        if (reader.Name("jumpAnimationCurve", curveName) && !curveName.empty()) {
            std::string problem;
            // An empty std::function throws when called, so a missing lookup is treated like an
            // unknown curve; the problem text is then empty and the general wording is used.
            const engine::AnimationCurve* curve = findCurve ? findCurve(curveName, problem) : nullptr;
            if (curve != nullptr) {
                // The curve is copied into the settings, so they do not depend on the lookup's
                // pointer afterwards. The name is stored only together with a curve that was
                // found.
                setting->jumpAnimationCurve = *curve;
                setting->jumpAnimationCurveName_ = curveName;
            } else {
                reader.Fail("jumpAnimationCurve", engine::RecordReader::Quoted(curveName),
                            problem.empty() ? "names no curve record" : problem);
            }
        }
    }
    if (!reader.Finish()) {
        // Errors are appended, so a caller can collect those of several records in one list.
        errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
        return nullptr;
    }
    return setting;
}

std::unique_ptr<CardSetting> CardSetting::LoadFile(const std::filesystem::path& file,
                                                   const CurveLookup& findCurve,
                                                   std::vector<std::string>& errors) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    // The error_code overloads do not throw. If the size cannot be read, file_size returns the
    // largest possible value, which exceeds the limit and so lands in this branch too. The
    // regular-file test matters because some platforms let a directory be opened as a stream.
    if (!std::filesystem::is_regular_file(file, error) || !in.is_open() ||
        std::filesystem::file_size(file, error) > engine::largestRecordFile) {
        // The reader says in its own words why there is nothing to read.
        auto reader = engine::RecordReader::FromFile(file);
        reader.Finish();
        errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
        return nullptr;
    }
    std::ostringstream text;
    // An empty file leaves an empty string, which FromText passes to the reader as text that is
    // not JSON.
    text << in.rdbuf();
    return FromText(file, text.str(), findCurve, errors);
}
