// Writes a small, healthy progress file to the path given, for the store fuzzer to start from:
// the keys a player's progress holds after a few levels.
#include "engine/store/SqliteStore.h"

#include <cstdio>
#include <filesystem>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_store_seed FILE\n");
        return 2;
    }
    std::filesystem::remove(argv[1]);
    {
        std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(argv[1]);
        store->SetInt("LastLoadedLevelIndex", 2);
        store->SetInt("GlobalLevelIndex", 2);
        store->SetInt("ProgressionData_Level_01__Unlocked", 1);
        store->SetInt("ProgressionData_Level_01__StarCount", 3);
        store->SetInt("ProgressionData_Level_02__Unlocked", 1);
        store->SetInt("ProgressionData_Level_02__StarCount", 2);
        store->SetInt("ProgressionData_Level_03__Unlocked", 1);
    }
    return 0;
}
