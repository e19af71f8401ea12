/*
 * Works out the player's folder from the environment, names the progress file in it, and creates
 * folders on request. Failures are logged and come back as an empty path or false.
 */
#include "engine/store/DataFolders.h"

#include "engine/scene/Log.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
// The variable's value when it is set to an absolute path; empty otherwise. The convention
// says a relative value is invalid and must be ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return {};
    }
    std::filesystem::path path(value);
    // A relative value counts as unset, so PlayerDataFolder moves on to its next choice.
    return path.is_absolute() ? path : std::filesystem::path();
}
} // namespace

std::filesystem::path PlayerDataFolder() {
    if (std::filesystem::path data = AbsoluteFromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "deckline";
    }
    if (std::filesystem::path home = AbsoluteFromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "deckline";
    }
    Log::Error(
        "Cannot find the player's data folder: neither XDG_DATA_HOME nor HOME is set to an absolute path. "
        "Set HOME to keep progress.");
    return {};
}

std::filesystem::path DefaultStorePath() {
    std::filesystem::path folder = PlayerDataFolder();
    // An empty folder is passed on as it is; joining it would give a bare "progress.db" in the
    // working directory.
    return folder.empty() ? folder : folder / "progress.db";
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The second check catches a path that exists but is no folder; error is then clear, and the
    // message below says so.
    if (!error && std::filesystem::is_directory(folder, error)) {
        return true;
    }
    Log::Error(
        "Could not create the folder {0}: {1}. Check that its parents are folders that can be written.",
        folder.string(), error ? error.message() : std::string("a file of that name is in the way"));
    return false;
}

} // namespace engine
