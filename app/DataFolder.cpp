/*
 * Picks the data folder from path arithmetic and a few file-system probes, which take an
 * error_code, so that a failed probe counts as an answer instead of throwing.
 */
#include "app/DataFolder.h"

#include <system_error>

namespace {

bool HoldsLevelList(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / "levels" / "main.json", ignored);
}

// Whether `path` lies inside `folder`, by whole path components: /b/build2 is not in /b/build.
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::error_code ignored;
    const std::filesystem::path relative =
        std::filesystem::weakly_canonical(path, ignored)
            .lexically_relative(std::filesystem::weakly_canonical(folder, ignored));
    // /b/build/app/deckline against /b/build gives app/deckline, so inside; /b/build2/deckline
    // gives ../build2/deckline, so outside. An empty result means that no relative path exists.
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

std::filesystem::path FindDataFolder(const DataFolderPlaces& places) {
    if (places.program.empty()) {
        return places.sourceData;
    }
    // /usr/bin/deckline with ../share/deckline/data gives /usr/share/deckline/data; the ".." is
    // removed by text alone.
    std::filesystem::path installed = (places.program.parent_path() / places.installed).lexically_normal();
    if (HoldsLevelList(installed)) {
        return installed;
    }
    if (!places.buildTree.empty() && Inside(places.program, places.buildTree)) {
        return places.sourceData;
    }
    return installed;
}

std::filesystem::path RunningProgram() {
    std::error_code failed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path{} : program;
}
