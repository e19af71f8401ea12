/*
 * Loads the main level list, the levels it names and the difficulty bands, and keeps those that
 * read without a problem. Load empties the library, then reads the levels and after them the
 * bands, gathering errors from both in one list that decides its result. The unique pointers in
 * levels_ own the levels, while the name map and the main list only point to them, so all three
 * must be replaced together. LoadLevelFile and ReadBands are static and touch no library, so tools
 * can use them alone.
 */
#include "game/levels/LevelLibrary.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"

#include <algorithm>
#include <fmt/core.h>
#include <map>
#include <set>
#include <system_error>

namespace KV::LevelManagement {

namespace {

bool IsRecordFile(const std::filesystem::path& path) {
    // With an error code the test gives false for a path that cannot be examined, instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void LogAll(const std::vector<std::string>& errors) {
    for (const auto& error : errors) {
        // The text is passed as an argument, not as the format, because it may quote braces from a
        // record.
        engine::Log::Error("{0}", error);
    }
}

} // namespace

bool LevelLibrary::Load(const std::filesystem::path& dataFolder) {
    levels_.clear();
    byName_.clear();
    bands_.clear();
    mainLevels_ = LevelDataContainer();
    errors_.clear();
    LoadMainLevels(dataFolder);
    bands_ = ReadBands(dataFolder, errors_);
    return errors_.empty();
}

std::unique_ptr<LevelData> LevelLibrary::LoadLevelFile(const std::filesystem::path& file,
                                                       const std::filesystem::path& dataFolder,
                                                       std::vector<std::string>* errors) {
    auto reader = engine::RecordReader::FromFile(file);
    auto level = std::make_unique<LevelData>(file.stem().string());
    level->Read(reader);
    // A file that did not parse never named its card settings, so checking the default name would
    // only add a misleading error.
    if (reader.Parsed()) {
        const auto cards = engine::RecordPath(dataFolder, "cards", level->ItemSettingsName());
        if (cards && !IsRecordFile(*cards)) {
            reader.Fail("itemSettings", engine::RecordReader::Quoted(level->ItemSettingsName()),
                        fmt::format("has no record file {}", cards->string()));
        }
    }
    // Comes after the card check, so that a missing card file refuses the level too.
    if (reader.Finish()) {
        return level;
    }
    LogAll(reader.Errors());
    if (errors != nullptr) {
        errors->insert(errors->end(), reader.Errors().begin(), reader.Errors().end());
    }
    return nullptr;
}

LevelData* LevelLibrary::FindLevel(std::string_view name) const {
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

std::vector<const DifficultySetting*> LevelLibrary::Bands() const {
    std::vector<const DifficultySetting*> bands;
    for (const auto& band : bands_) {
        bands.push_back(band.get());
    }
    return bands;
}

const DifficultySetting* LevelLibrary::FindBand(std::string_view name) const {
    const auto found =
        std::find_if(bands_.begin(), bands_.end(), [name](const auto& band) { return band->Name() == name; });
    return found != bands_.end() ? found->get() : nullptr;
}

void LevelLibrary::Report(std::vector<std::string> errors) {
    // Logs before the strings are moved out below, which would leave them without their text.
    LogAll(errors);
    errors_.insert(errors_.end(), std::make_move_iterator(errors.begin()),
                   std::make_move_iterator(errors.end()));
}

void LevelLibrary::LoadMainLevels(const std::filesystem::path& dataFolder) {
    const auto listFile = dataFolder / "levels" / "main.json";
    auto reader = engine::RecordReader::FromFile(listFile);
    std::vector<std::string> names;
    reader.NameList("levels", names);
    if (names.size() > mostListedLevels) {
        reader.Fail("levels", fmt::format("{} levels", names.size()),
                    fmt::format("is above {}, the most a list may have", mostListedLevels));
        // With no names left the loop below does nothing, and the main list ends up empty.
        names.clear();
    }
    // The result is not needed: errors go to Report, which makes Load give false, and the names
    // that remain are still loaded.
    reader.Finish();
    Report(reader.Errors());

    std::vector<LevelData*> listed;
    // Where each loaded level is listed first, by name; the failed ones are reported once,
    // however often they are listed.
    std::map<std::string, std::size_t, std::less<>> firstPlace;
    std::set<std::string, std::less<>> failed;
    std::set<std::string, std::less<>> repeated;
    for (const std::string& name : names) {
        if (const auto known = firstPlace.find(name); known != firstPlace.end()) {
            // The insertion succeeds only the first time, so a level listed five times is warned
            // about once. A warning is not an error and does not change Load's result.
            if (repeated.insert(name).second) {
                engine::Log::Warning(
                    "{0}: field \"levels\": {1} is listed more than once; it is played at each "
                    "place",
                    listFile.string(), engine::RecordReader::Quoted(name));
            }
            // Repeats the pointer instead of loading the file again. For the list A, B, A the
            // third entry is listed[0], giving three places but two owned levels.
            listed.push_back(listed[known->second]);
            continue;
        }
        if (failed.contains(name)) {
            continue;
        }
        const auto file = engine::RecordPath(dataFolder, "levels", name);
        if (!file) {
            failed.insert(name);
            continue;
        }
        if (!IsRecordFile(*file)) {
            Report({fmt::format("{}: field \"levels\": {} has no record file {}", listFile.string(),
                                engine::RecordReader::Quoted(name), file->string())});
            failed.insert(name);
            continue;
        }
        // LoadLevelFile has already logged what it adds to errors_, so passing this through Report
        // would log it twice.
        auto level = LoadLevelFile(*file, dataFolder, &errors_);
        if (!level) {
            failed.insert(name);
            continue;
        }
        // The size before the push is the place the level is about to take. It counts only loaded
        // levels, so it stays right after a failed one is skipped.
        firstPlace.emplace(name, listed.size());
        listed.push_back(level.get());
        byName_.emplace(name, level.get());
        // Moved last, since the pointer is empty afterwards. The level itself stays where it is on
        // the heap, so the pointers stored above remain valid as levels_ grows.
        levels_.push_back(std::move(level));
    }
    mainLevels_ = LevelDataContainer(std::move(listed));
}

std::vector<std::unique_ptr<DifficultySetting>>
LevelLibrary::ReadBands(const std::filesystem::path& dataFolder, std::vector<std::string>& errors) {
    std::vector<std::unique_ptr<DifficultySetting>> bands;
    for (const auto& file : engine::RecordFiles(dataFolder / "bands")) {
        auto reader = engine::RecordReader::FromFile(file);
        auto band = std::make_unique<DifficultySetting>(file.stem().string());
        band->Read(reader);
        if (reader.Finish()) {
            bands.push_back(std::move(band));
        } else {
            // A refused band does not stop the loop; the bands after it are still read.
            LogAll(reader.Errors());
            errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
        }
    }
    return bands;
}

} // namespace KV::LevelManagement
