// Every authored record a game scene reads, loaded once from a data folder: the levels and the
// bands, the card and cell settings and the curves, the coin bursts, the reminder texts and the
// daily puzzle's records. A
// command that builds many scenes (a check of every level, a simulation of many runs) loads them
// once and hands the same records to each scene; records never change while the game runs.
#pragma once

#include "app/HomeExtras.h"
#include "game/cards/SettingsLibrary.h"
#include "game/levels/DailyPuzzles.h"
#include "game/levels/LevelLibrary.h"
#include "game/services/NotificationSettings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GameRecords {
    // The reminder texts read from data/notifications/<name>.json.
    static constexpr std::string_view notificationSettingsName = "default";

    KV::LevelManagement::LevelLibrary levels;
    SettingsLibrary settings;
    HomeExtras::CoinBursts coinBursts;
    std::unique_ptr<NotificationSettings> notificationSettings; // none when its record failed
    std::optional<KV::LevelManagement::DailyPuzzles> daily;     // none when its records failed
    // Every problem found, in the order found (each one also logged).
    std::vector<std::string> errors;

    // Reads every record of the data folder.
    static std::shared_ptr<const GameRecords> Load(const std::filesystem::path& dataFolder);
};
