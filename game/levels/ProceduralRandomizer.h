// An authoring tool: fills a level record's numbers by chance, within the bounds of a
// difficulty band. The bands follow one another along the level list in the order of the
// difficulty flow, repeated. The game plays authored records; only the level tools call this.
// Every run draws from a fresh unseeded generator, so two runs give different levels (the
// level's own seed is one of the drawn numbers).
//
// Authored as a flow record, data/flows/<Name>.json:
//   { "difficultySettings": ["Easy", "Medium", "Hard"],
//     "difficultyFlow": ["Easy", "Easy", "Medium", "Hard"] }
// the bands by their record names (data/bands), and the difficulty of each level index by name.
#pragma once

#include "game/levels/DifficultySetting.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class LevelData;
class SubtractiveRandom;

namespace engine {
class RecordReader;
}

class ProceduralRandomizer {
public:
    std::vector<LevelData*> levelData;                         // records to fill; not read here
    std::vector<const DifficultySetting*> difficultySettings;  // the bands, in order
    std::vector<DifficultySetting::Difficulty> difficultyFlow; // the band of each index, cyclic

    // Fills `level` for the level at position `index` through LevelData::UpdateValues. False,
    // with an error in the log and the record unchanged, for an empty band list or flow, a
    // negative index, or a band whose bounds cannot be drawn from.
    bool Randomize(LevelData& level, int index) const;
    // The same, drawing from `random` (for tests and reproducible tooling).
    bool Randomize(LevelData& level, int index, SubtractiveRandom& random) const;

    // The band used for `index`: the first setting of the flow's difficulty, else the first
    // setting; nullptr (with an error) when there is none to choose.
    const DifficultySetting* BandFor(int index) const;

    // Reads a flow record: each band it names must be one of `bands`, each difficulty a name
    // of DifficultySetting::Difficulty, and neither list may be empty. Problems are left in the
    // reader.
    void Read(engine::RecordReader& reader, std::span<const DifficultySetting* const> bands);
    // Reads the flow record `file` against the loaded `bands`; none, with every problem logged
    // at error level and added to `errors` when given, when the record cannot be used.
    static std::optional<ProceduralRandomizer> LoadFile(const std::filesystem::path& file,
                                                        std::span<const DifficultySetting* const> bands,
                                                        std::vector<std::string>* errors = nullptr);
};
