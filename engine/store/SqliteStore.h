// The key-value store the game keeps the player's progress in: one SQLite file with one table of
// (key, value). Every write is committed before SetInt returns, so a value survives the game
// being killed right afterwards. A file that is not a readable store is moved aside, kept for
// inspection, and replaced by a fresh one; the game never refuses to start over its progress.
#pragma once

#include "engine/store/KeyValueStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Opens the store in the file at path, creating the file and its folder when missing. A file
    // that cannot be read as the store (not a database, a table of the wrong shape, a failed
    // integrity check) is renamed to "<path>.broken-YYYYMMDD-HHMMSS" (plus "-2", "-3"... when
    // that name is taken) and a fresh store is created in its place. When no file can be written
    // at all, gives a MemoryStore and logs that progress will not be kept. Never null.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& path);

    // Clears the Storage slot when this store is the one in use, so that the slot never dangles.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // A read or write that fails logs an error naming the key and the file: reads then give the
    // fallback (HasKey false), and a failed write leaves the old value in place.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* remove = nullptr;
    };

    SqliteStore(sqlite3* database, Statements statements, std::filesystem::path path);

    sqlite3* database_;
    Statements statements_;
    std::filesystem::path path_;
};

} // namespace engine
