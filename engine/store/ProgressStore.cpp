/*
 * Picks the store at compile time, so each build includes and opens just one kind and returns what
 * its Open gives.
 */
#include "engine/store/ProgressStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/store/LocalStorage.h"
#include "engine/store/WebStore.h"
#else
#include "engine/store/SqliteStore.h"
#endif

namespace engine {

std::unique_ptr<KeyValueStore> OpenProgressStore([[maybe_unused]] const std::filesystem::path& path) {
#ifdef __EMSCRIPTEN__
    return WebStore::Open(std::make_unique<LocalStorage>());
#else
    return SqliteStore::Open(path);
#endif
}

} // namespace engine
