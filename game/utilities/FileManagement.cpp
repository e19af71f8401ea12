/*
 * Both conversions work on the text alone and never look at the disk. ToAbsolutePath depends on
 * SetDataFolder having run: while the folder is empty, "Assets/Levels/a" becomes "/Levels/a".
 */
#include "game/utilities/FileManagement.h"

#include "engine/scene/Log.h"

#include <utility>

namespace KV::Utilities {

namespace {

constexpr std::string_view projectFolder = "Assets";

// A function-local static is built on first use, so the folder can be set or read even during
// another file's static initialisation.
std::string& DataFolderSlot() {
    static std::string folder;
    return folder;
}

} // namespace

void FileManagement::SetDataFolder(std::string path) {
    DataFolderSlot() = std::move(path);
}

const std::string& FileManagement::DataFolder() {
    return DataFolderSlot();
}

std::optional<std::string> FileManagement::ToAbsolutePath(std::string_view path) {
    if (!path.starts_with(projectFolder)) {
        // The path goes in as an argument, never as the format: it may hold braces.
        engine::Log::Error("Path \"{0}\" is not a project-relative path: it must start with \"Assets\"",
                           path);
        return std::nullopt;
    }
    path.remove_prefix(projectFolder.size());
    // The remainder keeps its own leading slash, so a folder stored with a trailing slash would
    // give a doubled one.
    return DataFolderSlot() + std::string(path);
}

std::optional<std::string> FileManagement::ToRelativePath(std::string_view path) {
    const std::size_t start = path.find(projectFolder);
    if (start == std::string_view::npos) {
        engine::Log::Error("Path \"{0}\" does not contain \"Assets\"", path);
        return std::nullopt;
    }
    return std::string(path.substr(start));
}

} // namespace KV::Utilities
