// The SQLite store's promises beyond the common contract: values outlive the process, even a
// killed one; a broken file is kept aside and replaced; failures are never silent.

#include "engine/store/SqliteStore.h"

#include "engine/scene/Log.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/store/MovedAside.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using testing::MovedAside;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// These tests drive SqliteStore through Open on a progress file in a fresh TempFolder, then judge
// the result by what the store answers, what a LogCapture caught and which files are left. RunSql
// and ReadInt go around the store on plain SQLite connections, one to plant a file or a table, the
// other to see what has really reached the disk. Open hands back a KeyValueStore even when it
// cannot use the file, so dynamic_cast tells a store on disk from the one in memory. A LogCapture
// must exist before the Open it is to watch, and a store is closed before its file is overwritten
// or damaged.
void RunSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    // One call runs all the statements in sql, split at the semicolons, so a caller can create a
    // table and fill it together. EXPECT rather than ASSERT lets a failed statement still reach
    // the close below.
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// The value under key as another connection reads it from the file.
std::optional<std::int32_t> ReadInt(sqlite3* database, const char* key) {
    sqlite3_stmt* statement = nullptr;
    // ASSERT_EQ would not compile here, since it returns nothing from a function that must return
    // a value. The -1 makes SQLite read the query up to its terminator.
    EXPECT_EQ(
        sqlite3_prepare_v2(database, "SELECT value FROM entries WHERE key = ?1", -1, &statement, nullptr),
        SQLITE_OK);
    // SQLITE_STATIC tells SQLite not to copy key, so the text has to stay alive until the
    // statement is finalized.
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    std::optional<std::int32_t> value;
    // A key without a row leaves value empty, which keeps a deleted key apart from a stored 0.
    if (sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int(statement, 0);
    }
    // After one step the statement may still hold its read open. Finalizing ends it, so that it
    // neither blocks later locking nor keeps the connection from closing.
    sqlite3_finalize(statement);
    return value;
}

// The same count and seed give the same bytes again, so a test can name the expected content by
// calling this a second time instead of keeping a copy.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xffU);
    }
    return bytes;
}

// Runs write in a child process that opens the store, writes, and is killed straight after,
// with no chance to close anything.
void WriteThenGetKilled(const std::filesystem::path& path, const std::function<void(KeyValueStore&)>& write) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
        write(*store);
        // SIGKILL cannot be caught, so store is still open when the process ends and its
        // destructor does not run. What the parent finds later was put there by the writes
        // themselves.
        raise(SIGKILL);
        // Reached only if raise fails. The child must not return into the test program and run the
        // remaining tests a second time; its normal exit then fails the signal check in the
        // parent.
        _exit(1);
    }
    int status = 0;
    // Waiting until the child is gone also means that its file locks are released before the
    // caller opens the same path.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

// The inner block destroys the first store, so the reads after it can only be answered from the
// file. The writes cover an overwritten key (10, then 250), a deleted one, the lowest 32-bit value
// and a key that would be harmful if it were pasted into SQL.
TEST(SqliteStore, ValuesSurviveClosingAndReopening) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    LogCapture log;
    {
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
        store->SetInt("LastLoadedLevelIndex", 4);
        store->SetInt("a; DROP TABLE entries; --", -2147483647 - 1);
        store->SetInt("PlayerMoneyAmount", 10);
        store->SetInt("PlayerMoneyAmount", 250);
        store->SetInt("DidShowLeaderboardOnboarding", 1);
        store->DeleteKey("DidShowLeaderboardOnboarding");
    }
    std::unique_ptr<KeyValueStore> reopened = SqliteStore::Open(path);
    ASSERT_NE(dynamic_cast<SqliteStore*>(reopened.get()), nullptr);
    EXPECT_EQ(reopened->GetInt("LastLoadedLevelIndex", 0), 4);
    EXPECT_EQ(reopened->GetInt("a; DROP TABLE entries; --", 0), -2147483647 - 1);
    EXPECT_EQ(reopened->GetInt("PlayerMoneyAmount", 0), 250);
    EXPECT_FALSE(reopened->HasKey("DidShowLeaderboardOnboarding"));
    EXPECT_TRUE(log.Entries().empty());
}

// Each round overwrites GlobalLevelIndex and adds one Level_ key. After the third round the file
// must hold GlobalLevelIndex = 2147483647 beside Level_0 = 1, Level_1 = -1 and Level_2 =
// 2147483647, so a kill may cost neither the newest value nor those that earlier rounds left.
TEST(SqliteStore, EachWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    const std::vector<std::int32_t> values = {1, -1, 2147483647, -2147483647 - 1, 77};
    for (std::size_t i = 0; i < values.size(); ++i) {
        WriteThenGetKilled(path, [&](KeyValueStore& store) {
            store.SetInt("GlobalLevelIndex", values[i]);
            store.SetInt("Level_" + std::to_string(i), values[i]);
        });
        LogCapture log;
        // This store closes at the end of the round, before the next fork. An open SQLite
        // connection must not be carried into a child process.
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
        EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), values[i]);
        for (std::size_t earlier = 0; earlier <= i; ++earlier) {
            EXPECT_EQ(store->GetInt("Level_" + std::to_string(earlier), 0), values[earlier]);
        }
        EXPECT_TRUE(log.Entries().empty());
    }
}

// A way to spoil a progress file. make is given a path where nothing exists yet and must leave a
// finished, closed file there, because the test reads its bytes straight afterwards.
struct BrokenFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST(SqliteStore, AFileThatIsNotAStoreIsMovedAsideAndReplacedByAnEmptyOne) {
    const std::vector<BrokenFile> cases = {
        {"random bytes", [](const std::filesystem::path& path) { WriteBytes(path, RandomBytes(5000, 7)); }},
        {"table without a primary key",
         [](const std::filesystem::path& path) {
             // The column names are right and only the primary key is missing, so the shape of the
             // table has to be noticed, not just its name.
             RunSql(path,
                    "CREATE TABLE entries (key TEXT, value INTEGER); INSERT INTO entries VALUES ('old', 1);");
         }},
        {"table with other columns",
         [](const std::filesystem::path& path) {
             RunSql(path, "CREATE TABLE entries (name TEXT PRIMARY KEY, amount INTEGER, note TEXT);"
                          "INSERT INTO entries VALUES ('old', 1, 'x');");
         }},
        {"damaged table page",
         [](const std::filesystem::path& path) {
             {
                 // The block closes the store before the bytes are read, so that its rows are in
                 // the main file and not still in a log beside it.
                 std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
                 for (int i = 0; i < 500; ++i) {
                     store->SetInt("old_" + std::to_string(i), i);
                 }
             }
             std::string bytes = ReadBytes(path);
             // Makes sure that the 500 rows filled more than 12288 bytes, so the damage below
             // falls inside the file and does not lengthen it. In a lambda this ASSERT leaves only
             // the lambda.
             ASSERT_GT(bytes.size(), 3 * 4096U);
             // Bytes 4096 to 12287 become noise while the first 4096, with SQLite's header, stay
             // whole. The file still passes for a database at first sight, and the damage shows
             // only when its content is read.
             bytes.replace(4096, std::size_t{2} * 4096, RandomBytes(std::size_t{2} * 4096, 3));
             WriteBytes(path, bytes);
         }},
    };
    for (const BrokenFile& broken : cases) {
        SCOPED_TRACE(broken.name);
        TempFolder folder;
        const std::filesystem::path path = folder.Path() / "progress.db";
        broken.make(path);
        const std::string bytes = ReadBytes(path);

        LogCapture log;
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);

        const std::vector<std::filesystem::path> moved = MovedAside(folder.Path());
        ASSERT_EQ(moved.size(), 1U);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
        EXPECT_TRUE(ReadBytes(moved[0]) == bytes);
        ASSERT_EQ(log.Entries().size(), 1U);
        const LogEntry& entry = log.Entries()[0];
        EXPECT_EQ(entry.level, LogLevel::Error);
        // rfind from position 0 is a test for a prefix. The reason in the parentheses differs from
        // case to case, so only the text before and after it is compared.
        EXPECT_EQ(entry.text.rfind("The store " + path.string() + " cannot be read (", 0), 0U) << entry.text;
        const std::string ending = "). It was moved to " + moved[0].string() +
                                   " for inspection, and progress starts afresh in a new store.";
        EXPECT_TRUE(entry.text.ends_with(ending)) << entry.text;

        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        EXPECT_FALSE(store->HasKey("old"));
        // "old" was written by the two cases made with SQL and "old_1" by the damaged page case;
        // neither may turn up in the replacement.
        EXPECT_FALSE(store->HasKey("old_1"));
        store->SetInt("new", 3);
        // The assignment below would open the new store before destroying the old one. Resetting
        // first closes the file, so the value has to come back from disk.
        store.reset();
        store = SqliteStore::Open(path);
        EXPECT_EQ(store->GetInt("new", 0), 3);
        // Still the one entry from the first Open: the replacement opens without complaint.
        EXPECT_EQ(log.Entries().size(), 1U);
    }
}

// Both files are broken at the same path, one right after the other, so the copies need different
// names even when the moves are moments apart.
TEST(SqliteStore, ABrokenFileNeverReplacesOneMovedAsideBefore) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    LogCapture log;
    WriteBytes(path, RandomBytes(3000, 1));
    // Destroying the store at once closes the fresh file that replaced the broken one, and the
    // next WriteBytes can then overwrite it.
    SqliteStore::Open(path).reset();
    WriteBytes(path, RandomBytes(3000, 2));
    SqliteStore::Open(path).reset();

    std::vector<std::string> kept;
    for (const std::filesystem::path& moved : MovedAside(folder.Path())) {
        kept.push_back(ReadBytes(moved));
    }
    ASSERT_EQ(kept.size(), 2U);
    // A directory listing has no fixed order, so either copy may come first.
    EXPECT_TRUE((kept[0] == RandomBytes(3000, 1) && kept[1] == RandomBytes(3000, 2)) ||
                (kept[0] == RandomBytes(3000, 2) && kept[1] == RandomBytes(3000, 1)));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(SqliteStore, ALogLeftBesideABrokenFileMovesWithItInsteadOfFillingTheNewStore) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    // Creates a healthy file and closes it at the end of the statement, so the child below adds to
    // an existing store.
    SqliteStore::Open(path)->SetInt("before", 1);
    // A killed process leaves its last write in the log beside the file; the file itself then
    // gets damaged.
    WriteThenGetKilled(path, [](KeyValueStore& store) { store.SetInt("from the old file", 2); });
    // Without a leftover log the rest of the test would prove nothing, so its presence is required
    // first.
    ASSERT_TRUE(std::filesystem::exists(path.string() + "-wal"));
    // Only the main file is overwritten; the log beside it keeps the child's write.
    WriteBytes(path, RandomBytes(4096, 5));
    const std::string log = ReadBytes(path.string() + "-wal");

    LogCapture capture;
    std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
    const std::vector<std::filesystem::path> moved = MovedAside(folder.Path());
    ASSERT_EQ(moved.size(), 1U);
    EXPECT_TRUE(ReadBytes(moved[0]) == RandomBytes(4096, 5));
    // The log takes the moved file's new name plus "-wal", the name under which SQLite looks for
    // it, so the pair can still be opened together.
    EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == log);
    EXPECT_FALSE(store->HasKey("from the old file"));
    store->SetInt("new", 3);
    store.reset();
    store = SqliteStore::Open(path);
    EXPECT_EQ(store->GetInt("new", 0), 3);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(SqliteStore, WithoutAWritableFileProgressLivesInMemoryAndTheLogSaysSo) {
    // make puts an obstacle into the folder and returns the path to open; reason is the part of
    // the log line that differs between the cases.
    struct Case {
        const char* name;
        std::function<std::filesystem::path(const std::filesystem::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"folder is a file",
         [](const std::filesystem::path& folder) {
             // A plain file stands where the parent folder should be, so no folder can be made
             // there.
             WriteBytes(folder / "file", "x");
             return folder / "file" / "progress.db";
         },
         "its folder cannot be created"},
        {"path is a folder",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directory(folder / "progress.db");
             return folder / "progress.db";
         },
         "unable to open database file"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        const std::filesystem::path path = test.make(folder.Path());
        LogCapture log;
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);

        ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not open the store " + path.string() + ": " +
                                                      test.reason +
                                                      ". Progress will not be kept: it lives in memory until "
                                                      "the game closes."));
        // A path that cannot be opened is not taken for a broken store, so nothing is renamed.
        EXPECT_TRUE(MovedAside(folder.Path()).empty());
        store->SetInt("LastLoadedLevelIndex", 2);
        EXPECT_EQ(store->GetInt("LastLoadedLevelIndex", 0), 2);
    }
}

// What another process holding the store's lock leaves to a write: the game keeps every value
// (reads see it at once), says so once, and stores it as soon as the lock is free, on its next
// write or on a retry.
TEST(SqliteStore, WritesRefusedByALockAreKeptAndStoredOnceItIsFree) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
    store->SetInt("PlayerMoneyAmount", 1);
    store->SetInt("GlobalLevelIndex", 1);

    // Another connection holds the write lock, as a second copy of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without a write of its own, so the later ROLLBACK
    // frees it and leaves the data as it was.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store->SetInt("PlayerMoneyAmount", 2);
    store->DeleteKey("GlobalLevelIndex");
    store->SetInt("LastLoadedLevelIndex", 4);
    // Retrying while the lock is held reports false, and the kept changes must survive the failed
    // attempt.
    EXPECT_FALSE(store->RetryPending());

    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Could not save \"PlayerMoneyAmount\" = 2 in the store " + path.string() +
                                 ": database is locked. The value is kept and saved as soon as the store "
                                 "can be written; check that the disk has room and that no other copy of "
                                 "the game is running."));
    EXPECT_EQ(store->GetInt("PlayerMoneyAmount", 0), 2);
    // The file still has GlobalLevelIndex = 1 at this point, so a waiting deletion has to hide the
    // stored row.
    EXPECT_FALSE(store->HasKey("GlobalLevelIndex"));
    EXPECT_EQ(store->GetInt("LastLoadedLevelIndex", 0), 4);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    EXPECT_TRUE(store->RetryPending());
    // Read through the other connection, because the store itself would give the same answers from
    // the changes it keeps.
    EXPECT_EQ(ReadInt(other, "PlayerMoneyAmount"), 2);
    EXPECT_EQ(ReadInt(other, "GlobalLevelIndex"), std::nullopt);
    EXPECT_EQ(ReadInt(other, "LastLoadedLevelIndex"), 4);

    // A later write stores what is still kept too, and closing stores the rest.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("PlayerMoneyAmount", 3);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The 3 above was refused and is waiting. This write to a different key finds the lock free
    // and takes the 3 along with its own 5.
    store->SetInt("GlobalLevelIndex", 5);
    EXPECT_EQ(ReadInt(other, "PlayerMoneyAmount"), 3);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("PlayerMoneyAmount", 6);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The 6 was refused too, and no write or retry follows, so closing the store is its last
    // chance to reach the file.
    store.reset();
    EXPECT_EQ(ReadInt(other, "PlayerMoneyAmount"), 6);
    EXPECT_EQ(ReadInt(other, "GlobalLevelIndex"), 5);
    sqlite3_close(other);
}

// Two copies of the game started together: the second finds the file locked while the first
// sets it up. It waits for the lock instead of playing its whole session in memory.
TEST(SqliteStore, OpeningAStoreThatIsLockedWaitsForTheLock) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "progress.db";
    // Planted by plain SQLite, which uses a rollback journal unless told otherwise. The row with 7
    // shows later that the existing file was used and not replaced.
    RunSql(path, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                 "INSERT INTO entries VALUES ('GlobalLevelIndex', 7)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // An exclusive lock on a file with a rollback journal keeps even readers out.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT INTO entries VALUES ('PlayerMoneyAmount', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    LogCapture log;
    std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
    // The thread uses the same connection, so it has to finish before that connection is closed.
    holder.join();
    sqlite3_close(other);

    EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 7);
    // This row belonged to the transaction that held the lock, so reading 1 shows that the store
    // waited for the COMMIT.
    EXPECT_EQ(store->GetInt("PlayerMoneyAmount", 0), 1);
    // A locked file must not be mistaken for a broken one.
    EXPECT_TRUE(MovedAside(folder.Path()).empty());
}

// A link planted at the store's name or at one of the files SQLite keeps beside it would send
// the player's progress into whatever it points at. The game writes nothing through it: the
// progress lives in memory for the session and the log says why.
TEST(SqliteStore, NeverWritesThroughALinkInTheSaveFolder) {
    for (const char* linked : {"progress.db", "progress.db-wal", "progress.db-journal"}) {
        SCOPED_TRACE(linked);
        TempFolder folder;
        const std::filesystem::path target = folder.Path() / "elsewhere.db";
        // The target is a proper store with the expected table, so its content gives no reason to
        // refuse it; only the link does.
        RunSql(target,
               "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
        const std::string before = ReadBytes(target);
        const std::filesystem::path path = folder.Path() / "save" / "progress.db";
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink(target, path.parent_path() / linked);

        LogCapture log;
        std::unique_ptr<KeyValueStore> store = SqliteStore::Open(path);
        store->SetInt("GlobalLevelIndex", 3);
        EXPECT_EQ(store->GetInt("GlobalLevelIndex", 0), 3);
        // Closing may write too, so the store is destroyed before the target's bytes are compared.
        store.reset();

        EXPECT_EQ(ReadBytes(target), before);
        // The link is left where it was, neither deleted nor replaced by a real file.
        EXPECT_TRUE(std::filesystem::is_symlink(path.parent_path() / linked));
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, "Could not open the store " + path.string() + ": " +
                                              (path.parent_path() / linked).string() +
                                              " is a symbolic link, and the game writes nothing "
                                              "through a link in the save folder. Progress will not be "
                                              "kept: it lives in memory until the game closes."));
    }
}

} // namespace
} // namespace engine
