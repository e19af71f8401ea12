// The store the game keeps the player's progress in, as the platform keeps it: on the desktop a
// SQLite file (SqliteStore), in a browser the page's localStorage (WebStore over LocalStorage),
// where there are no files and the path is not used.
#pragma once

#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <memory>

namespace engine {

// Never null: when the platform's store cannot be opened, a MemoryStore, with an error logged.
std::unique_ptr<KeyValueStore> OpenProgressStore(const std::filesystem::path& path);

} // namespace engine
