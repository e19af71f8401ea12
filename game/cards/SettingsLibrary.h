// The authored settings records that shape cards, cells and motions, loaded from the data folder:
//   curves/<Name>.json   authored curves (the jump of a curved card move, the board's acceleration)
//   cells/<Name>.json    cell settings
//   cards/<Name>.json    card settings, which name their jump curve among the curves
// A record's name is its file name without ".json". The library owns every record for its whole
// life, so pointers to them stay valid. A record with an error is reported (logged at error
// level and kept in Errors()) and not offered; a card record whose curve did not load is not
// offered either.
#pragma once

#include "engine/media/AnimationCurve.h"
#include "game/board/CellSetting.h"
#include "game/cards/CardSetting.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SettingsLibrary {
public:
    SettingsLibrary() = default;
    SettingsLibrary(const SettingsLibrary&) = delete;
    SettingsLibrary& operator=(const SettingsLibrary&) = delete;
    SettingsLibrary(SettingsLibrary&&) = default;
    SettingsLibrary& operator=(SettingsLibrary&&) = default;

    // Loads every record of the three folders of `dataFolder`, replacing what an earlier Load
    // gave (pointers from it are then gone). A missing folder holds no records. Gives true when
    // every record loaded without an error.
    bool Load(const std::filesystem::path& dataFolder);

    // A loaded record by its name, or nullptr.
    const CardSetting* FindCardSetting(std::string_view name) const;
    const CellSetting* FindCellSetting(std::string_view name) const;
    const engine::AnimationCurve* FindCurve(std::string_view name) const;

    // Every problem found by the last Load, in the order found.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    void LoadCurves(const std::filesystem::path& dataFolder);
    void LoadCells(const std::filesystem::path& dataFolder);
    void LoadCards(const std::filesystem::path& dataFolder);
    void Report(const std::vector<std::string>& errors);

    std::map<std::string, std::unique_ptr<engine::AnimationCurve>, std::less<>> curves_;
    std::map<std::string, std::unique_ptr<CellSetting>, std::less<>> cells_;
    std::map<std::string, std::unique_ptr<CardSetting>, std::less<>> cards_;
    std::vector<std::string> errors_;
};
