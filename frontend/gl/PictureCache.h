// The pictures of an earlier start, kept in the player's cache folder
// ($XDG_CACHE_HOME/deckline/pictures.bin, else ~/.cache/deckline/pictures.bin) so that a start
// reads them back instead of drawing every card face again.
//
// The file is written under a key: a hash of everything that makes the pictures (the program
// itself, the font files, the names and settings of the pictures). A file written under another
// key, cut short, changed by a single byte or otherwise damaged is not read at all: the
// pictures are made again and the file written anew. Writing goes through a temporary file
// that is renamed into place, so a start that is killed half-way leaves the old file or none.
#pragma once

#include "frontend/gl/Canvas2D.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frontend {

struct CachedPicture {
    std::string name;
    Canvas2D image;
};
struct StoredPicture {
    std::string_view name;
    const Canvas2D* image = nullptr;
};

class PictureCache {
public:
    explicit PictureCache(std::filesystem::path file) : file_(std::move(file)) {}

    // The player's cache file; empty when neither XDG_CACHE_HOME nor HOME is set.
    static std::filesystem::path DefaultFile();

    const std::filesystem::path& File() const { return file_; }
    // The pictures stored under the key; nothing for a missing file, one of another key, or a
    // damaged one.
    std::optional<std::vector<CachedPicture>> Load(std::uint64_t key) const;
    // Stores the pictures under the key, replacing the file whole; false when it cannot be
    // written (the game runs on without it).
    bool Save(std::uint64_t key, const std::vector<StoredPicture>& pictures) const;

private:
    std::filesystem::path file_;
};

// A 64-bit hash of the bytes, continuing from `seed` (for keys and the file's check sum).
std::uint64_t HashBytes(const void* bytes, std::size_t size, std::uint64_t seed = 0x6a09e667f3bcc909ull);
std::uint64_t HashText(std::string_view text, std::uint64_t seed = 0x6a09e667f3bcc909ull);
// A hash that changes whenever the running program is built anew: its build identifier when it
// has one, else its file's size and time.
std::uint64_t ProgramIdentity();
// A hash of a file's path, size and modification time (0 for a file that is not there).
std::uint64_t FileIdentity(const std::filesystem::path& file);

} // namespace frontend
