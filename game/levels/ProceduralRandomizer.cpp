/*
 * Picks a difficulty band for a list position, draws a level's numbers within that band, and reads
 * the bands and their order from a record. LoadFile fills a randomizer through Read and hands it
 * out only if the reader ended without a problem. Randomize asks BandFor for the band, draws each
 * number into a local and passes them to the level in one call, so a failed draw leaves the level
 * as it was. The bands are held by pointer and not owned, so they must outlive the randomizer.
 */
#include "game/levels/ProceduralRandomizer.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelData.h"

#include <algorithm>
#include <cstdint>

namespace {

// One bounded draw, both ends included. A band whose lower bound is above its upper bound
// cannot be drawn from.
bool Draw(SubtractiveRandom& random, const char* what, std::int32_t min, std::int32_t max,
          std::int32_t& out) {
    if (min > max + 1) {
        engine::Log::Error("Randomize: the band's {0} runs from {1} to {2}, which holds no value.", what, min,
                           max);
        return false;
    }
    out = random.NextInRange(min, max + 1);
    return true;
}

} // namespace

const DifficultySetting* ProceduralRandomizer::BandFor(int index) const {
    if (difficultySettings.empty() || difficultyFlow.empty()) {
        engine::Log::Error("Randomize: there is no difficulty band or no difficulty flow to choose from.");
        return nullptr;
    }
    // Ruled out before the cast below, which would turn -1 into a huge unsigned number and pick an
    // unrelated entry of the flow.
    if (index < 0) {
        engine::Log::Error("Randomize: level index {0} is negative.", index);
        return nullptr;
    }
    // The flow wraps around: with Easy, Easy, Medium, Hard, index 6 gives 6 % 4 = 2, which is
    // Medium.
    const DifficultySetting::Difficulty band =
        difficultyFlow[static_cast<std::size_t>(index) % difficultyFlow.size()];
    // The entries are dereferenced unchecked. Read stores no null pointer; code that fills the
    // list by hand must keep to that too.
    const auto found =
        std::find_if(difficultySettings.begin(), difficultySettings.end(),
                     [band](const DifficultySetting* setting) { return setting->difficulty == band; });
    // Falling back to the first band logs nothing. front() is valid because an empty list has
    // already returned.
    return found != difficultySettings.end() ? *found : difficultySettings.front();
}

bool ProceduralRandomizer::Randomize(LevelData& level, int index) const {
    SubtractiveRandom random;
    return Randomize(level, index, random);
}

bool ProceduralRandomizer::Randomize(LevelData& level, int index, SubtractiveRandom& random) const {
    const DifficultySetting* band = BandFor(index);
    if (band == nullptr) {
        return false;
    }
    const DifficultySetting& s = *band;
    // The seed is taken first, from the same generator as the numbers below. The order of the
    // draws is part of the result: moving one changes the level that a given generator state
    // produces.
    const std::int32_t seed = random.NextRaw();
    // Lanes are drawn before slots because they limit them: with 4 lanes drawn and a maxInventory
    // of 7, at most 4 slots are asked for. The chain stops at the first draw that fails.
    std::int32_t width = 0;
    std::int32_t inventory = 0;
    std::int32_t colors = 0;
    std::int32_t bomb = 0;
    std::int32_t freeze = 0;
    std::int32_t spawn = 0;
    // The slots are capped by the lanes just drawn; the lower bound is not.
    const bool drawn =
        Draw(random, "lanes", s.minLanes, s.maxLanes, width) &&
        Draw(random, "inventory", s.minInventory, std::min(width, s.maxInventory), inventory) &&
        Draw(random, "colors", s.minColors, s.maxColors, colors) &&
        Draw(random, "bomb chance", s.minBomb, s.maxBomb, bomb) &&
        Draw(random, "freeze chance", s.minFreeze, s.maxFreeze, freeze) &&
        Draw(random, "spawn", s.minSpawn, s.maxSpawn, spawn);
    if (!drawn) {
        return false;
    }
    level.UpdateValues(seed, width, inventory, colors, bomb, freeze, spawn);
    return true;
}

void ProceduralRandomizer::Read(engine::RecordReader& reader,
                                std::span<const DifficultySetting* const> bands) {
    std::vector<std::string> bandNames;
    if (reader.NameList("difficultySettings", bandNames)) {
        if (bandNames.empty()) {
            reader.Fail("difficultySettings", "[]", "names no band");
        }
    }
    // Emptied first, so that reading again replaces the bands instead of adding to them.
    difficultySettings.clear();
    for (const std::string& name : bandNames) {
        const auto found = std::find_if(bands.begin(), bands.end(), [&name](const DifficultySetting* band) {
            return band != nullptr && band->Name() == name;
        });
        if (found == bands.end()) {
            // An unknown name is reported and the loop goes on, so one reading names all the
            // unknown bands.
            reader.Fail("difficultySettings", engine::RecordReader::Quoted(name),
                        "is not a band that loaded");
        } else {
            difficultySettings.push_back(*found);
        }
    }

    std::vector<std::string> flowNames;
    if (reader.StringList("difficultyFlow", flowNames)) {
        if (flowNames.empty()) {
            reader.Fail("difficultyFlow", "[]", "names no difficulty");
        }
    }
    difficultyFlow.clear();
    // Repeats are kept on purpose: a difficulty named twice takes two positions of the cycle.
    for (const std::string& name : flowNames) {
        if (const auto difficulty = engine::ParseEnum<DifficultySetting::Difficulty>(name)) {
            difficultyFlow.push_back(*difficulty);
        } else {
            reader.Fail("difficultyFlow", engine::RecordReader::Quoted(name),
                        "is not a difficulty (Easy, Medium or Hard)");
        }
    }
}

std::optional<ProceduralRandomizer>
ProceduralRandomizer::LoadFile(const std::filesystem::path& file,
                               std::span<const DifficultySetting* const> bands,
                               std::vector<std::string>* errors) {
    ProceduralRandomizer flow;
    engine::RecordReader reader = engine::RecordReader::FromFile(file);
    // A file that did not parse is not read any further; its errors are reported below like the
    // others.
    if (reader.Parsed()) {
        flow.Read(reader, bands);
        reader.Finish();
    }
    if (reader.Ok()) {
        return flow;
    }
    for (const std::string& error : reader.Errors()) {
        engine::Log::Error("{0}", error);
        if (errors != nullptr) {
            errors->push_back(error);
        }
    }
    return std::nullopt;
}
