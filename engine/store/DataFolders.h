// Where the player's own files live: the data folder of the freedesktop convention
// ($XDG_DATA_HOME/deckline, else ~/.local/share/deckline) and the progress file inside it.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/deckline when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/deckline. Empty, with an error in the log, when HOME is not an absolute
// path either. Only names the folder; EnsureFolder creates it.
std::filesystem::path PlayerDataFolder();

// PlayerDataFolder() + "/progress.db"; empty when the folder is.
std::filesystem::path DefaultStorePath();

// Creates folder and any missing parents. True when the folder exists afterwards; false, with
// an error in the log, when it cannot be created.
bool EnsureFolder(const std::filesystem::path& folder);

} // namespace engine
