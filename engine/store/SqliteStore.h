// The key-value store the game keeps the player's progress in: one SQLite file with one table of
// (key, value). Every write is committed before SetInt returns, so a value survives the game
// being killed right afterwards. A file that is not a readable store is moved aside, kept for
// inspection, and replaced by a fresh one; the game never refuses to start over its progress.
// Another program holding the file's lock (a second copy of the game, the sqlite3 shell in a
// transaction) delays writes but never drops them: a write waits a moment for the lock, and a
// write still refused is kept, read back from memory, and stored by the next write, by
// RetryPending (the game calls it every frame) or at close.
#pragma once

#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Opens the store in the file at path, creating the file and its folder when missing. A file
    // that cannot be read as the store (not a database, a table of the wrong shape, a failed
    // integrity check) is renamed to "<path>.broken-YYYYMMDD-HHMMSS" (plus "-2", "-3"... when
    // that name is taken) and a fresh store is created in its place. When no file can be written
    // at all, gives a MemoryStore and logs that progress will not be kept. A file locked by another
    // program is waited for, a few seconds, before that. Never null.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& path);

    // Clears the Storage slot when this store is the one in use, so that the slot never dangles.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // A read that fails logs an error naming the key and the file and gives the fallback (HasKey
    // false). A write that fails logs an error once and is kept (see RetryPending); reads give
    // the kept value until it is stored.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Stores the writes kept so far, in the order they were made, without waiting for a lock.
    bool RetryPending() override;

    const std::filesystem::path& Path() const { return path_; }

private:
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* remove = nullptr;
    };

    SqliteStore(sqlite3* database, Statements statements, std::filesystem::path path);

    // Writes (a value) or deletes (no value) the key in the file; the SQLite result code.
    int Store(std::string_view key, std::optional<std::int32_t> value);
    // Keeps a write for later, or stores it when nothing is kept yet.
    void Write(std::string_view key, std::optional<std::int32_t> value);
    // Stores the kept writes, waiting up to `wait` milliseconds for a lock.
    bool StorePending(int wait);

    sqlite3* database_;
    Statements statements_;
    std::filesystem::path path_;
    // Writes the file refused so far, oldest first; no value stands for a deletion. Kept in a
    // list (not a map) so that they reach the file in the order the game made them; a later
    // write of the same key replaces the kept one.
    std::vector<std::pair<std::string, std::optional<std::int32_t>>> pending_;
};

} // namespace engine
