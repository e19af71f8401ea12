/*
 * Builds one shared, read-only set of records from a data folder, gathering the loaders' problems
 * in one list.
 */
#include "app/GameRecords.h"

#include <string>

std::shared_ptr<const GameRecords> GameRecords::Load(const std::filesystem::path& dataFolder) {
    auto records = std::make_shared<GameRecords>();
    records->levels.Load(dataFolder);
    records->settings.Load(dataFolder);
    // Copied only after both loads, as each library keeps its own list; later loaders receive this
    // one.
    records->errors = records->levels.Errors();
    records->errors.insert(records->errors.end(), records->settings.Errors().begin(),
                           records->settings.Errors().end());
    records->coinBursts = HomeExtras::CoinBursts::Load(dataFolder, &records->errors);
    records->notificationSettings = NotificationSettings::LoadFile(
        dataFolder / "notifications" / (std::string(notificationSettingsName) + ".json"), &records->errors);
    // Takes the levels loaded above, so it must follow them.
    records->daily = KV::LevelManagement::DailyPuzzles::Load(dataFolder, records->levels, &records->errors);
    return records;
}
