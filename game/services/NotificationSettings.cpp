/*
 * Fills a settings object, named after the file's stem, from a JSON record and hands it over only
 * when the reader reports no error. LoadFile lets Read take the fields, calls Finish, and only
 * then asks Ok.
 */
#include "game/services/NotificationSettings.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"

void NotificationSettings::Read(engine::RecordReader& reader) {
    reader.String("notificationTitle", notificationTitle);
    reader.StringList("notificationTexts", notificationTexts);
    // Written as "not greater than zero" so that NaN is refused along with 0 and negative hours.
    // The range is not checked when Float returns false.
    if (reader.Float("delayBetweenNotificationsInHours", delayBetweenNotificationsInHours) &&
        !(delayBetweenNotificationsInHours > 0.0f)) {
        reader.Fail("delayBetweenNotificationsInHours", fmt::format("{}", delayBetweenNotificationsInHours),
                    "is not a positive number of hours");
    }
}

std::unique_ptr<NotificationSettings> NotificationSettings::LoadFile(const std::filesystem::path& file,
                                                                     std::vector<std::string>* errors) {
    auto settings = std::make_unique<NotificationSettings>(file.stem().string());
    engine::RecordReader reader = engine::RecordReader::FromFile(file);
    if (reader.Parsed()) {
        settings->Read(reader);
        reader.Finish();
    }
    // A record that did not parse skips Read but still ends here.
    if (!reader.Ok()) {
        for (const std::string& error : reader.Errors()) {
            engine::Log::Error("{0}", error);
            if (errors != nullptr) {
                errors->push_back(error);
            }
        }
        return nullptr;
    }
    return settings;
}
