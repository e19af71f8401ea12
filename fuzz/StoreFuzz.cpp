// Opens arbitrary bytes as the player's progress file, the way a damaged, truncated or foreign
// progress.db reaches the game at start-up. Whatever the bytes, the store must open on the file
// (a file it cannot read is moved aside with exactly the bytes it had, and a fresh store takes
// its place), keep what is written to it, and still hold it when opened again.
#include "engine/scene/Log.h"
#include "engine/store/SqliteStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class QuietLog final : public engine::LogSink {
public:
    void Write(const engine::LogEntry& /*entry*/) override {}
};

fs::path folder;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A broken promise stops the run with the check that failed, for the crash report.
void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "store fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    static QuietLog quiet;
    engine::Log::SetSink(&quiet);
    // Memory-backed when the machine has it: the store syncs every write.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "deckline-store-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path path = folder / "progress.db";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string original(reinterpret_cast<const char*>(data), size);

    {
        std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(path);
        Require(dynamic_cast<engine::SqliteStore*>(store.get()) != nullptr,
                "the store did not open on the file");
        // Whatever was read is readable; then a write is kept.
        (void)store->GetInt("GlobalLevelIndex", -1);
        (void)store->HasKey("ProgressionData_Level_01__Unlocked");
        store->SetInt("GlobalLevelIndex", 7);
        store->SetInt("ProgressionData_Level_01__Unlocked", 1);
        store->DeleteKey("ProgressionData_Level_01__Unlocked");
        Require(store->GetInt("GlobalLevelIndex", -1) == 7, "a write was not kept");
        Require(!store->HasKey("ProgressionData_Level_01__Unlocked"), "a deleted key is still there");
    }
    {
        std::unique_ptr<engine::KeyValueStore> again = engine::SqliteStore::Open(path);
        Require(dynamic_cast<engine::SqliteStore*>(again.get()) != nullptr, "the store did not open again");
        Require(again->GetInt("GlobalLevelIndex", -1) == 7,
                "a write was lost when the store was opened again");
    }

    // A file moved aside keeps its bytes for inspection; at most one move per start.
    int moved = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("progress.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
            ++moved;
            Require(ReadAll(entry.path()) == original, "the file moved aside lost its bytes");
        }
    }
    Require(moved <= 1, "the file was moved aside twice");

    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        fs::remove_all(entry.path(), error);
    }
    return 0;
}
