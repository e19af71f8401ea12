// The persistent key-value store: 32-bit integers under text keys, where the player's progress
// lives. The game reaches the store in use through Storage; the application installs a SQLite
// store in the player's data folder, tests install a MemoryStore.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The integer under key, or fallback when the key was never written.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback) const = 0;
    // Writes at once: a value written here survives the process ending right afterwards.
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Tries again to store the writes the file refused so far (another program holding its
    // lock, a full disk). Gives true when none is left waiting. A store that never refuses a
    // write has nothing to do.
    virtual bool RetryPending() { return true; }
};

// The process-wide slot of the store in use. Reads without a store give the fallback and
// writes are dropped, each with an error in the log, so a missing store is never silent.
class Storage {
public:
    static void Use(KeyValueStore* store);
    static KeyValueStore* Current();

    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static bool HasKey(std::string_view key);
    // RetryPending of the store in use; true without a store.
    static bool RetryPending();
};

} // namespace engine
