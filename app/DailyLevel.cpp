#include "app/DailyLevel.h"

#include "engine/scene/Log.h"
#include "game/levels/DailyPuzzles.h"
#include "game/levels/LevelLibrary.h"

using KV::LevelManagement::DailyPuzzles;

std::optional<engine::DateTime> ReadDailyDate(const std::string& text, const std::string& option) {
    auto date = DailyPuzzles::ParseDate(text);
    if (!date) {
        engine::Log::Error("{0} takes a date written YYYY-MM-DD (for example 2026-12-25), not '{1}'.", option,
                           text);
    }
    return date;
}

std::unique_ptr<LevelData> MakeDailyLevel(const std::filesystem::path& dataFolder,
                                          const engine::DateTime& date) {
    KV::LevelManagement::LevelLibrary levels;
    levels.Load(dataFolder); // a broken record is logged; the daily needs only its base levels
    auto daily = DailyPuzzles::Load(dataFolder, levels);
    if (!daily) {
        return nullptr;
    }
    return daily->Make(date);
}
