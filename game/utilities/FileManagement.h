// Conversions between paths inside the authoring project ("Assets/Levels/a") and absolute
// paths on disk. The absolute form is rooted at the game's data folder, which the platform
// sets once at start-up; until then it is empty. Failures log an error and give none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KV::Utilities {

class FileManagement {
public:
    FileManagement() = delete;

    // The folder that stands for "Assets", for example /game/Assets.
    static void SetDataFolder(std::string path);
    static const std::string& DataFolder();

    // "Assets/Levels/a" gives DataFolder() + "/Levels/a". A path that does not start with
    // "Assets" logs an error and gives none.
    static std::optional<std::string> ToAbsolutePath(std::string_view path);

    // Everything from the first "Assets" on: /home/me/proj/Assets/Levels/a gives
    // Assets/Levels/a. A path without "Assets" logs an error and gives none.
    static std::optional<std::string> ToRelativePath(std::string_view path);
};

} // namespace KV::Utilities
