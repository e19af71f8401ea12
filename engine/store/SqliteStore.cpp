#include "engine/store/SqliteStore.h"

#include "engine/scene/Log.h"
#include "engine/store/DataFolders.h"
#include "engine/store/MemoryStore.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

// Text keys, 32-bit integer values. WITHOUT ROWID keeps each entry in the key's own b-tree.
constexpr const char* createTable = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, "
                                    "value INTEGER NOT NULL) WITHOUT ROWID";

// How long, in milliseconds, a write waits for another program to release the file's lock
// before it is kept for later: short, since the game waits with it.
constexpr int writeWait = 100;
// How long opening waits for a lock: a second copy of the game started at the same moment holds
// it while it sets a fresh file up.
constexpr auto openWait = std::chrono::seconds(5);
constexpr int openTryWait = 1000;
// How long closing waits to store the writes still kept.
constexpr int closeWait = 2000;

// Files SQLite keeps beside the store; they belong to it and move with it.
constexpr std::array<const char*, 3> companionSuffixes{"-wal", "-shm", "-journal"};

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a file could not serve as the store. Unreadable files are moved aside and replaced; any
// other failure (no permission, a folder at the path, a lock held elsewhere) leaves the file
// alone, since there is nothing wrong with what is in it.
struct Failure {
    bool unreadable;
    std::string reason;
    bool locked = false; // another connection holds a lock: worth waiting for
};

Failure FromSqlite(sqlite3* database, int code) {
    const int primary = code & 0xff;
    // Plain SQLITE_ERROR comes from what the file holds, not from where it lies: a schema of a
    // format this SQLite does not know ("unsupported file format"), a schema naming what does not
    // exist. Such a file can never serve as the store either.
    return {primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR,
            database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code),
            primary == SQLITE_BUSY || primary == SQLITE_LOCKED};
}

std::optional<Failure> CheckIntegrity(sqlite3* database) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database, "PRAGMA integrity_check(1)", -1, &raw, nullptr);
    const Statement statement(raw);
    if (code == SQLITE_OK) {
        code = sqlite3_step(raw);
    }
    if (code != SQLITE_ROW) {
        return FromSqlite(database, code);
    }
    const unsigned char* first = sqlite3_column_text(raw, 0);
    std::string verdict = first != nullptr ? reinterpret_cast<const char*>(first) : "";
    if (verdict != "ok") {
        // The report comes in lines; the log keeps one line per message.
        for (std::size_t at = verdict.find('\n'); at != std::string::npos; at = verdict.find('\n', at)) {
            verdict.replace(at, 1, "; ");
        }
        return Failure{true, "integrity check: " + verdict};
    }
    return std::nullopt;
}

// A missing table is fine (it is created next); a table of that name with other columns is not
// ours to write into.
std::optional<Failure> CheckShape(sqlite3* database) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(
        database, "SELECT name, type, pk FROM pragma_table_info('entries') ORDER BY cid", -1, &raw, nullptr);
    const Statement statement(raw);
    if (code != SQLITE_OK) {
        return FromSqlite(database, code);
    }
    std::string columns;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(raw, 0);
        const unsigned char* type = sqlite3_column_text(raw, 1);
        columns += name != nullptr ? reinterpret_cast<const char*>(name) : "";
        if (type != nullptr && *type != '\0') {
            columns += std::string(" ") + reinterpret_cast<const char*>(type);
        }
        columns += sqlite3_column_int(raw, 2) != 0 ? " PRIMARY KEY, " : ", ";
    }
    if (code != SQLITE_DONE) {
        return FromSqlite(database, code);
    }
    if (!columns.empty() && columns != "key TEXT PRIMARY KEY, value INTEGER, ") {
        return Failure{true, "the table entries has the columns (" + columns.substr(0, columns.size() - 2) +
                                 ") instead of (key TEXT PRIMARY KEY, value INTEGER)"};
    }
    return std::nullopt;
}

// A file SQLite reads but refuses to write to (a header whose format forbids writes) would open,
// keep nothing and lose every win at close: it cannot serve as the store. A file the system
// keeps from being written is left alone, since nothing is wrong with what is in it.
std::optional<Failure> CheckWritable(sqlite3* database, const std::filesystem::path& path) {
    // A write that is taken back: only a real change of a page meets the refusal.
    int code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const bool begun = code == SQLITE_OK;
    if (begun) {
        code = sqlite3_exec(database, "CREATE TABLE deckline_write_probe (x)", nullptr, nullptr, nullptr);
    }
    std::optional<Failure> found;
    if (code != SQLITE_OK) {
        found = FromSqlite(database, code); // before the rollback clears the message
    }
    if (begun) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // A lock held elsewhere gives no verdict: the writes then wait for it like any other.
    if (!found || found->locked) {
        return std::nullopt;
    }
    Failure failure = *found;
    if ((code & 0xff) == SQLITE_READONLY && ::access(path.c_str(), W_OK) == 0) {
        failure.unreadable = true;
        failure.reason = "SQLite refuses to write to it: " + failure.reason;
    }
    return failure;
}

// WAL with synchronous=FULL: each SetInt is its own transaction, and its commit is on disk
// (the log synced) before SetInt returns, so a value survives the process being killed and
// also the machine losing power. NORMAL would survive a killed process but could lose the last
// commits on power loss; writes happen a few times per level, so the sync costs nothing felt.
std::optional<Failure> Configure(sqlite3* database) {
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", createTable}) {
        const int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return FromSqlite(database, code);
        }
    }
    return std::nullopt;
}

struct Connection {
    Database database;
    std::optional<Failure> failure;
};

Connection Connect(const std::filesystem::path& path) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    Connection connection{Database(raw), std::nullopt};
    if (code != SQLITE_OK) {
        connection.failure = FromSqlite(raw, code);
        return connection;
    }
    sqlite3_busy_timeout(raw, openTryWait);
    // The checks only read, so that a file moved aside keeps exactly the bytes it had. Closing
    // would otherwise copy a log left beside the file into it and delete the log.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    connection.failure = CheckIntegrity(raw);
    if (!connection.failure) {
        connection.failure = CheckShape(raw);
    }
    if (!connection.failure) {
        connection.failure = CheckWritable(raw, path);
    }
    if (!connection.failure) {
        connection.failure = Configure(raw);
    }
    if (!connection.failure) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_busy_timeout(raw, writeWait);
    }
    return connection;
}

// Connect, tried again while another program holds the file's lock, up to openWait.
Connection ConnectWhenFree(const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + openWait;
    Connection connection = Connect(path);
    bool told = false;
    while (connection.failure && connection.failure->locked && std::chrono::steady_clock::now() < deadline) {
        if (!told) {
            Log::Warning("The store {0} is locked by another program ({1}); waiting for it.", path.string(),
                         connection.failure->reason);
            told = true;
        }
        connection.database.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        connection = Connect(path);
    }
    return connection;
}

bool Taken(const std::string& candidate) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) {
        return true;
    }
    for (const char* suffix : companionSuffixes) {
        if (std::filesystem::exists(std::filesystem::symlink_status(candidate + suffix, error))) {
            return true;
        }
    }
    return false;
}

// Renames the file at path, and the journal files beside it, to path + ".broken-" + local time,
// adding "-2", "-3"... while that name is taken. Gives the new name, or empty with error set.
// The journal files go too: left behind, they would be replayed into the fresh store.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".broken-" + stamp.data();
    std::string target = base;
    for (int counter = 2; Taken(target); ++counter) {
        target = base + "-" + std::to_string(counter);
    }

    std::error_code failure;
    std::filesystem::rename(path, target, failure);
    for (const char* suffix : companionSuffixes) {
        const std::filesystem::path companion = path.string() + suffix;
        std::error_code probe;
        if (!failure && std::filesystem::exists(std::filesystem::symlink_status(companion, probe))) {
            std::filesystem::rename(companion, target + suffix, failure);
        }
    }
    if (failure) {
        error = failure.message();
        return {};
    }
    return target;
}

std::optional<std::string> Prepare(sqlite3* database, const char* sql, sqlite3_stmt*& statement) {
    const int code = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        return std::string(sqlite3_errmsg(database));
    }
    return std::nullopt;
}

int BindKey(sqlite3_stmt* statement, std::string_view key) {
    // An empty string_view may carry no pointer at all, which SQLite would bind as NULL, not "".
    const char* text = key.data() != nullptr ? key.data() : "";
    return sqlite3_bind_text64(statement, 1, text, key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a kept statement ready for its next use, and drops the binding to the caller's key.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

} // namespace

std::unique_ptr<KeyValueStore> SqliteStore::Open(const std::filesystem::path& path) {
    auto inMemory = [&path](const std::string& reason) -> std::unique_ptr<KeyValueStore> {
        Log::Error(
            "Could not open the store {0}: {1}. Progress will not be kept: it lives in memory until the "
            "game closes.",
            path.string(), reason);
        return std::make_unique<MemoryStore>();
    };
    if (path.empty()) {
        return inMemory("no file was named");
    }
    if (path.has_parent_path() && !EnsureFolder(path.parent_path())) {
        return inMemory("its folder cannot be created");
    }

    // A link at the store's name, or at a file SQLite keeps beside it, would carry the writes
    // into whatever it points at; the game writes nothing through a link in the save folder.
    for (const std::string& name :
         {path.string(), path.string() + companionSuffixes[0], path.string() + companionSuffixes[1],
          path.string() + companionSuffixes[2]}) {
        std::error_code error;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(name, error))) {
            return inMemory(name +
                            " is a symbolic link, and the game writes nothing through a link in the save "
                            "folder");
        }
    }

    Connection connection = ConnectWhenFree(path);
    if (connection.failure && connection.failure->unreadable) {
        connection.database.reset();
        std::string moveError;
        const std::filesystem::path moved = MoveAside(path, moveError);
        if (moved.empty()) {
            return inMemory(Log::Format("it cannot be read ({0}) and could not be moved aside ({1})",
                                        connection.failure->reason, moveError));
        }
        Log::Error(
            "The store {0} cannot be read ({1}). It was moved to {2} for inspection, and progress starts "
            "afresh in a new store.",
            path.string(), connection.failure->reason, moved.string());
        connection = ConnectWhenFree(path);
    }
    if (connection.failure) {
        return inMemory(connection.failure->reason);
    }

    Statements statements;
    std::optional<std::string> failure =
        Prepare(connection.database.get(), "SELECT value FROM entries WHERE key = ?1", statements.get);
    if (!failure) {
        failure = Prepare(connection.database.get(), "SELECT 1 FROM entries WHERE key = ?1", statements.has);
    }
    if (!failure) {
        failure = Prepare(connection.database.get(),
                          "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                          statements.set);
    }
    if (!failure) {
        failure = Prepare(connection.database.get(), "DELETE FROM entries WHERE key = ?1", statements.remove);
    }
    if (failure) {
        for (sqlite3_stmt* statement : {statements.get, statements.has, statements.set, statements.remove}) {
            sqlite3_finalize(statement);
        }
        return inMemory(*failure);
    }
    return std::unique_ptr<KeyValueStore>(new SqliteStore(connection.database.release(), statements, path));
}

SqliteStore::SqliteStore(sqlite3* database, Statements statements, std::filesystem::path path)
    : database_(database), statements_(statements), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (Storage::Current() == this) {
        Storage::Use(nullptr);
    }
    if (!pending_.empty() && !StorePending(closeWait)) {
        std::string keys;
        for (const auto& [key, value] : pending_) {
            keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
        }
        Log::Error(
            "The store {0} could not be written before the game closed ({1}); these values are lost: {2}.",
            path_.string(), sqlite3_errmsg(database_), keys);
    }
    for (sqlite3_stmt* statement : {statements_.get, statements_.has, statements_.set, statements_.remove}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(database_);
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto kept = std::find_if(pending_.begin(), pending_.end(),
                                   [key](const auto& entry) { return entry.first == key; });
    if (kept != pending_.end()) {
        return kept->second.value_or(fallback);
    }
    const StatementUse use(statements_.get);
    int code = BindKey(statements_.get, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statements_.get);
    }
    if (code == SQLITE_ROW) {
        return sqlite3_column_int(statements_.get, 0);
    }
    if (code != SQLITE_DONE) {
        Log::Error("Could not read \"{0}\" from the store {1}: {2}. It reads as {3} for now.", key,
                   path_.string(), sqlite3_errmsg(database_), fallback);
    }
    return fallback;
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    Write(key, value);
}

bool SqliteStore::HasKey(std::string_view key) const {
    const auto kept = std::find_if(pending_.begin(), pending_.end(),
                                   [key](const auto& entry) { return entry.first == key; });
    if (kept != pending_.end()) {
        return kept->second.has_value();
    }
    const StatementUse use(statements_.has);
    int code = BindKey(statements_.has, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statements_.has);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::Error("Could not look up \"{0}\" in the store {1}: {2}. It reads as missing for now.", key,
                   path_.string(), sqlite3_errmsg(database_));
    }
    return code == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

bool SqliteStore::RetryPending() {
    return pending_.empty() || StorePending(0);
}

int SqliteStore::Store(std::string_view key, std::optional<std::int32_t> value) {
    sqlite3_stmt* statement = value ? statements_.set : statements_.remove;
    const StatementUse use(statement);
    int code = BindKey(statement, key);
    if (code == SQLITE_OK && value) {
        code = sqlite3_bind_int(statement, 2, *value);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    return code;
}

void SqliteStore::Write(std::string_view key, std::optional<std::int32_t> value) {
    const bool keeping = !pending_.empty();
    if (!keeping && Store(key, value) == SQLITE_DONE) {
        return;
    }
    // The kept write moves to the end, so that the writes reach the file in the order made.
    std::erase_if(pending_, [key](const auto& entry) { return entry.first == key; });
    pending_.emplace_back(std::string(key), value);
    if (keeping) {
        StorePending(0);
        return;
    }
    if (value) {
        Log::Error(
            "Could not save \"{0}\" = {1} in the store {2}: {3}. The value is kept and saved as soon as "
            "the store can be written; check that the disk has room and that no other copy of the game "
            "is running.",
            key, *value, path_.string(), sqlite3_errmsg(database_));
    } else {
        Log::Error("Could not delete \"{0}\" from the store {1}: {2}. It reads as missing and is deleted as "
                   "soon as the store can be written.",
                   key, path_.string(), sqlite3_errmsg(database_));
    }
}

bool SqliteStore::StorePending(int wait) {
    sqlite3_busy_timeout(database_, wait);
    std::size_t stored = 0;
    while (stored < pending_.size() &&
           Store(pending_[stored].first, pending_[stored].second) == SQLITE_DONE) {
        ++stored;
    }
    sqlite3_busy_timeout(database_, writeWait);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(stored));
    if (stored > 0 && pending_.empty()) {
        Log::Info("The store {0} can be written again: every value kept meanwhile is saved.", path_.string());
    }
    return pending_.empty();
}

} // namespace engine
