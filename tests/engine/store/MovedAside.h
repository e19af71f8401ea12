// The store's moved-aside copies of a broken progress file in a folder, without the journal
// files that moved with them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

inline std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("progress.db.broken-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm") &&
            !name.ends_with("-journal")) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

} // namespace engine::testing
