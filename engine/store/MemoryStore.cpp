/*
 * Every method looks its key up in one in-memory map as a string_view; a std::string is built only
 * when SetInt adds a new key.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

// A store already replaced in the slot leaves its successor installed.
MemoryStore::~MemoryStore() {
    if (Storage::Current() == this) {
        Storage::Use(nullptr);
    }
}

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    // A stored 0 comes back as 0, not as the fallback.
    return found != values_.end() ? found->second : fallback;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
}

bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

} // namespace engine
