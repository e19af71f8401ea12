// One difficulty band for the procedural level tools: the bounds, all inclusive, within which
// they draw a level's lanes, bar slots, card values, special-card chances (percent) and dealt
// cells. Authored as JSON files in data/bands. The bounds are plain fields, read by their
// authored names.
#pragma once

#include "engine/scene/EnumNames.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class RecordReader;
}

class DifficultySetting {
public:
    enum class Difficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

    explicit DifficultySetting(std::string name);

    // The name the band was authored under (its file name without ".json").
    const std::string& Name() const { return name_; }

    // Reads the authored fields; each bound must lie within its authoring range.
    void Read(engine::RecordReader& reader);

    Difficulty difficulty = Difficulty::Easy;
    std::int32_t minLanes = 3;
    std::int32_t maxLanes = 5;
    std::int32_t minInventory = 0;
    std::int32_t maxInventory = 0;
    std::int32_t minColors = 0;
    std::int32_t maxColors = 0;
    std::int32_t minBomb = 0;
    std::int32_t maxBomb = 0;
    std::int32_t minFreeze = 0;
    std::int32_t maxFreeze = 0;
    std::int32_t minSpawn = 0;
    std::int32_t maxSpawn = 0;

private:
    std::string name_;
};

template <> struct engine::EnumNames<DifficultySetting::Difficulty> {
    using Difficulty = DifficultySetting::Difficulty;
    static constexpr std::array<EnumEntry<Difficulty>, 3> entries{
        {{Difficulty::Easy, "Easy"}, {Difficulty::Medium, "Medium"}, {Difficulty::Hard, "Hard"}}};
};
