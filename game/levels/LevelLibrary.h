// The authored level records of the game, loaded from the data folder at start-up:
//   levels/main.json       the main level list, { "levels": ["Level_01", ...] }
//   levels/<Name>.json     each level it names
//   bands/<Name>.json      the difficulty bands of the procedural level tools
// The library owns every record for its whole life, so pointers to them stay valid. A record
// with an error is reported (logged at error level and kept in Errors()) and not offered: a bad
// level is left out of the main list, and the levels after it move up one place.
#pragma once

#include "game/levels/DifficultySetting.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelDataContainer.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KV::LevelManagement {

class LevelLibrary {
public:
    // The most levels the main list may name (a level named twice counts twice); a longer list
    // is refused and offers none.
    static constexpr std::size_t mostListedLevels = 10000;

    LevelLibrary() = default;
    LevelLibrary(const LevelLibrary&) = delete;
    LevelLibrary& operator=(const LevelLibrary&) = delete;
    LevelLibrary(LevelLibrary&&) = default;
    LevelLibrary& operator=(LevelLibrary&&) = default;

    // Loads everything from `dataFolder`, replacing what an earlier Load gave (pointers from it
    // are then gone). Gives true when every record loaded without an error.
    bool Load(const std::filesystem::path& dataFolder);

    // Loads one level record file from anywhere; its name is the file name without ".json" and
    // its references are looked up in `dataFolder`. Each problem is logged at error level and
    // added to `errors` when given; a record with a problem gives nullptr.
    static std::unique_ptr<LevelData> LoadLevelFile(const std::filesystem::path& file,
                                                    const std::filesystem::path& dataFolder,
                                                    std::vector<std::string>* errors = nullptr);

    // The main level list, without the levels that failed to load.
    const LevelDataContainer& MainLevels() const { return mainLevels_; }
    // A loaded level by its name, or nullptr.
    LevelData* FindLevel(std::string_view name) const;
    // The loaded bands, in the order of their file names.
    std::vector<const DifficultySetting*> Bands() const;
    // A loaded band by its name, or nullptr.
    const DifficultySetting* FindBand(std::string_view name) const;

    // The bands of the data folder (bands/*.json) in the order of their file names; each
    // problem is logged and added to `errors`, and that band left out.
    static std::vector<std::unique_ptr<DifficultySetting>> ReadBands(const std::filesystem::path& dataFolder,
                                                                     std::vector<std::string>& errors);

    // Every problem found by the last Load, in the order found.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    void LoadMainLevels(const std::filesystem::path& dataFolder);
    void Report(std::vector<std::string> errors);

    std::vector<std::unique_ptr<LevelData>> levels_;
    std::map<std::string, LevelData*, std::less<>> byName_; // the levels_ by name
    std::vector<std::unique_ptr<DifficultySetting>> bands_;
    LevelDataContainer mainLevels_;
    std::vector<std::string> errors_;
};

} // namespace KV::LevelManagement
