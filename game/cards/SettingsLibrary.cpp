/*
 * Reads curve, cell and card records from their folders into maps keyed by name, which the Find
 * methods then search. A record that fails goes through Report instead of into its map, and Load
 * succeeds only if no error was gathered.
 */
#include "game/cards/SettingsLibrary.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"

#include <algorithm>
#include <fmt/core.h>
#include <system_error>

namespace {

// The maps use the transparent std::less<>, so a string_view is looked up without building a
// std::string. The map keeps ownership of the record returned.
template <typename T>
const T* Find(const std::map<std::string, std::unique_ptr<T>, std::less<>>& records, std::string_view name) {
    const auto found = records.find(name);
    return found != records.end() ? found->second.get() : nullptr;
}

} // namespace

bool SettingsLibrary::Load(const std::filesystem::path& dataFolder) {
    curves_.clear();
    cells_.clear();
    cards_.clear();
    errors_.clear();
    // Curves must come before cards, because LoadCards resolves curve names against curves_.
    LoadCurves(dataFolder);
    LoadCells(dataFolder);
    LoadCards(dataFolder);
    return errors_.empty();
}

const CardSetting* SettingsLibrary::FindCardSetting(std::string_view name) const {
    return Find(cards_, name);
}

const CellSetting* SettingsLibrary::FindCellSetting(std::string_view name) const {
    return Find(cells_, name);
}

const engine::AnimationCurve* SettingsLibrary::FindCurve(std::string_view name) const {
    return Find(curves_, name);
}

void SettingsLibrary::Report(const std::vector<std::string>& errors) {
    for (const auto& error : errors) {
        // The message is passed as an argument, so braces inside it are not taken for
        // placeholders.
        engine::Log::Error("{0}", error);
        errors_.push_back(error);
    }
}

void SettingsLibrary::LoadCurves(const std::filesystem::path& dataFolder) {
    for (const auto& file : engine::RecordFiles(dataFolder / "curves")) {
        auto curve = std::make_unique<engine::AnimationCurve>();
        std::string error;
        if (engine::AnimationCurve::LoadFile(file, *curve, error)) {
            curves_.emplace(file.stem().string(), std::move(curve));
        } else {
            Report({error});
        }
    }
}

void SettingsLibrary::LoadCells(const std::filesystem::path& dataFolder) {
    for (const auto& file : engine::RecordFiles(dataFolder / "cells")) {
        auto reader = engine::RecordReader::FromFile(file);
        auto cell = std::make_unique<CellSetting>(file.stem().string());
        cell->Read(reader);
        if (reader.Finish()) {
            // std::move is only a cast here, so cell is still set when Name() runs, whichever
            // argument is evaluated first.
            cells_.emplace(cell->Name(), std::move(cell));
        } else {
            Report(reader.Errors());
        }
    }
}

void SettingsLibrary::LoadCards(const std::filesystem::path& dataFolder) {
    // Handed to CardSetting::LoadFile to turn a curve name into a loaded curve; on failure it
    // gives nullptr and puts the reason in problem.
    const auto findCurve = [this, &dataFolder](std::string_view name,
                                               std::string& problem) -> const engine::AnimationCurve* {
        if (const engine::AnimationCurve* curve = FindCurve(name)) {
            return curve;
        }
        const auto file = dataFolder / "curves" / (std::string(name) + ".json");
        std::error_code error;
        // Tells a broken curve from an absent one: for "Jump", an existing curves/Jump.json means
        // it did not load. The error_code overload does not throw on a file system error but gives
        // false, which reads as no record file.
        problem = std::filesystem::is_regular_file(file, error)
                      ? fmt::format("names a curve that did not load ({})", file.string())
                      : fmt::format("has no record file {}", file.string());
        return nullptr;
    };
    for (const auto& file : engine::RecordFiles(dataFolder / "cards")) {
        std::vector<std::string> errors;
        auto card = CardSetting::LoadFile(file, findCurve, errors);
        if (card) {
            cards_.emplace(card->Name(), std::move(card));
        } else {
            Report(errors);
        }
    }
}
