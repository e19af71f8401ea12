#include "game/hud/FlyingObjSpawnTweenSettings.h"

#include "engine/records/JsonText.h"
#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

namespace {

constexpr std::int32_t mostFlyingObjs = 100;

using Json = nlohmann::json;

constexpr std::string_view axisField = "flyingObjRotationAxis";

void Report(const std::vector<std::string>& problems, std::vector<std::string>* errors) {
    for (const std::string& problem : problems) {
        engine::Log::Error("{0}", problem);
        if (errors != nullptr) {
            errors->push_back(problem);
        }
    }
}

// The spin axis, written [x, y, z]; the plain reader has no vectors, so it is read here.
void ReadAxis(engine::RecordReader& reader, const Json* value, glm::vec3& target) {
    if (value == nullptr) {
        return;
    }
    const bool threeNumbers = value->is_array() && value->size() == 3 && (*value)[0].is_number() &&
                              (*value)[1].is_number() && (*value)[2].is_number();
    if (!threeNumbers) {
        reader.Fail(axisField, value->dump(-1, ' ', false, Json::error_handler_t::replace),
                    "is not a list of three numbers [x, y, z]");
        return;
    }
    glm::vec3 read{0.0f};
    for (glm::vec3::length_type i = 0; i < 3; ++i) {
        read[i] = static_cast<float>((*value)[static_cast<std::size_t>(i)].get<double>());
        if (!std::isfinite(read[i])) {
            reader.Fail(axisField, value->dump(), "is too large for a single-precision number");
            return;
        }
    }
    target = read;
}

} // namespace

FlyingObjSpawnTweenSettings::FlyingObjSpawnTweenSettings(std::string name) : name_(std::move(name)) {}

std::unique_ptr<FlyingObjSpawnTweenSettings>
FlyingObjSpawnTweenSettings::FromText(const std::filesystem::path& file, std::string_view text,
                                      std::vector<std::string>* errors) {
    // The axis is taken out and read here; the reader gets every other field, so it still
    // reports the fields nobody reads. Text that is not a JSON object goes to the reader as it
    // is, which says what is wrong with it.
    std::string ignored; // the reader says it again, with the text
    Json root = engine::ParseJson(text, ignored).value_or(Json());
    const bool isObject = root.is_object();
    Json axis;
    bool hasAxis = false;
    if (isObject) {
        const auto found = root.find(axisField);
        if (found != root.end()) {
            axis = std::move(*found);
            hasAxis = true;
            root.erase(found);
        }
    }
    auto reader = isObject ? engine::RecordReader::FromText(
                                 file.string(), root.dump(-1, ' ', false, Json::error_handler_t::replace))
                           : engine::RecordReader::FromText(file.string(), text);

    auto settings = std::make_unique<FlyingObjSpawnTweenSettings>(file.stem().string());
    if (reader.Parsed()) {
        // One coin flies per count: 100 fill the screen already.
        reader.Int("minFlyingObjAmount", settings->minFlyingObjAmount, 0, mostFlyingObjs);
        reader.Int("maxFlyingObjAmount", settings->maxFlyingObjAmount, 0, mostFlyingObjs);
        reader.Float("minSequenceDelay", settings->minSequenceDelay);
        reader.Float("maxSequenceDelay", settings->maxSequenceDelay);
        reader.Float("minExplosionRange", settings->minExplosionRange);
        reader.Float("maxExplosionRange", settings->maxExplosionRange);
        reader.Float("explosionDuration", settings->explosionDuration);
        reader.Enum("explosionMovementEase", settings->explosionMovementEase);
        reader.Enum("apparitionEase", settings->apparitionEase);
        reader.Float("apparitionTime", settings->apparitionTime);
        reader.Float("rotationDuration", settings->rotationDuration);
        reader.Enum("rotationEase", settings->rotationEase);
        ReadAxis(reader, hasAxis ? &axis : nullptr, settings->flyingObjRotationAxis);
        reader.Float("rotationTurnCount", settings->rotationTurnCount, 0.0f, 100.0f);
        reader.Float("movementDuration", settings->movementDuration);
        reader.Enum("movementEase", settings->movementEase);
    }
    if (!reader.Finish()) {
        Report(reader.Errors(), errors);
        return nullptr;
    }
    return settings;
}

std::unique_ptr<FlyingObjSpawnTweenSettings>
FlyingObjSpawnTweenSettings::LoadFile(const std::filesystem::path& file, std::vector<std::string>* errors) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!std::filesystem::is_regular_file(file, error) || !in.is_open() ||
        std::filesystem::file_size(file, error) > engine::largestRecordFile) {
        // The reader says in its own words why there is nothing to read.
        auto reader = engine::RecordReader::FromFile(file);
        reader.Finish();
        Report(reader.Errors(), errors);
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(file, text.str(), errors);
}
