/*
 * Keeps a set of named pictures in one binary file, so that a later run can load them when its key
 * matches. Save writes a marker, the key, the count, the pictures and a check sum; Load reads the
 * same fields in the same order and gives back either the full set or nothing. Reader and Writer
 * carry the running sum on both sides, built on HashBytes, which also serves the functions that
 * identify a file or the running program.
 */
#include "frontend/gl/PictureCache.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <link.h>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace frontend {

namespace {

// A change to the file's layout needs a new marker here, or an old file with a matching key would
// be read by the new rules.
constexpr std::array<char, 8> magic{'D', 'K', 'P', 'I', 'C', 'S', '1', '\n'};
// Load holds the numbers it reads against these limits before it allocates by them, so a damaged
// count or size is refused first. The limits themselves are still accepted.
constexpr std::uint32_t mostPictures = 1u << 16;
constexpr std::uint32_t longestName = 1024;
constexpr std::int32_t widestPicture = 16384;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    hash *= 0xff51afd7ed558ccdull;
    return hash ^ (hash >> 33);
}

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Reads and writes the file's fields, keeping the check sum of what went through.
class Reader {
public:
    explicit Reader(std::FILE* file) : file_(file) {}
    bool Bytes(void* to, std::size_t size) {
        if (std::fread(to, 1, size, file_) != size) {
            return false;
        }
        // HashBytes mixes in the size, so the sum depends on how the data is split into calls as
        // well as on the bytes. Load must therefore read in the same pieces as Save writes.
        sum_ = HashBytes(to, size, sum_);
        return true;
    }
    template <typename T> bool Value(T& value) { return Bytes(&value, sizeof(value)); }
    std::uint64_t Sum() const { return sum_; }
    bool AtEnd() { return std::fgetc(file_) == EOF; }

private:
    std::FILE* file_;
    std::uint64_t sum_ = 0;
};

class Writer {
public:
    explicit Writer(std::FILE* file) : file_(file) {}
    void Bytes(const void* from, std::size_t size) {
        // One failed write keeps ok_ false and stops further writing, so Save can check once at
        // the end.
        ok_ = ok_ && std::fwrite(from, 1, size, file_) == size;
        sum_ = HashBytes(from, size, sum_);
    }
    template <typename T> void Value(const T& value) { Bytes(&value, sizeof(value)); }
    std::uint64_t Sum() const { return sum_; }
    bool Ok() const { return ok_; }

private:
    std::FILE* file_;
    std::uint64_t sum_ = 0;
    bool ok_ = true;
};

// Walks the notes in the program's headers for the linker's build id and stores its hash, leaving
// the value alone if there is none. Names and descriptions are padded to 4 bytes, so a length of 5
// moves on by 8.
int FindBuildId(dl_phdr_info* info, std::size_t, void* data) {
    auto* found = static_cast<std::uint64_t*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) {
            continue;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
        const unsigned char* end = at + header.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof(note));
            const unsigned char* name = at + sizeof(note);
            const unsigned char* description = name + ((note.n_namesz + 3u) & ~3u);
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                description + note.n_descsz <= end) {
                *found = HashBytes(description, note.n_descsz);
                return 1;
            }
            at = description + ((note.n_descsz + 3u) & ~3u);
        }
    }
    return 1; // only the program itself, the first object, is looked at
}

} // namespace

std::uint64_t HashBytes(const void* bytes, std::size_t size, std::uint64_t seed) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    // Starting from the size tells apart inputs that differ just in trailing zero bytes, which
    // leave the same padded tail. Of 20 bytes, 16 go in as two words and the last 4 as the tail.
    std::uint64_t hash = Mix(seed, size);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at + i, 8);
        hash = Mix(hash, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, at + i, size - i);
    return Mix(hash, tail);
}

std::uint64_t HashText(std::string_view text, std::uint64_t seed) {
    return HashBytes(text.data(), text.size(), seed);
}

std::uint64_t FileIdentity(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        return 0;
    }
    const auto time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    return Mix(Mix(HashText(file.string()), size), static_cast<std::uint64_t>(time));
}

std::uint64_t ProgramIdentity() {
    std::uint64_t identity = 0;
    dl_iterate_phdr(&FindBuildId, &identity);
    // Without a build id the executable's own path, size and time stand in. If the link can't be
    // read the path is empty, and the result stays 0.
    if (identity == 0) {
        std::error_code error;
        identity = FileIdentity(std::filesystem::read_symlink("/proc/self/exe", error));
    }
    return identity;
}

std::filesystem::path PictureCache::DefaultFile() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache != nullptr && *cache == '/') {
        return std::filesystem::path(cache) / "deckline" / "pictures.bin";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".cache" / "deckline" / "pictures.bin";
    }
    // An empty path turns the cache off: Load then finds nothing and Save returns false.
    return {};
}

std::optional<std::vector<CachedPicture>> PictureCache::Load(std::uint64_t key) const {
    if (file_.empty()) {
        return std::nullopt;
    }
    const FileHandle file(std::fopen(file_.c_str(), "rb"), &std::fclose);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::setvbuf(file.get(), nullptr, _IOFBF, 1u << 16);
    Reader read(file.get());
    std::array<char, 8> start{};
    std::uint64_t storedKey = 0;
    std::uint32_t count = 0;
    if (!read.Bytes(start.data(), start.size()) || start != magic || !read.Value(storedKey) ||
        storedKey != key || !read.Value(count) || count > mostPictures) {
        return std::nullopt;
    }
    std::vector<CachedPicture> pictures(count);
    for (CachedPicture& picture : pictures) {
        std::uint32_t length = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        if (!read.Value(length) || length > longestName) {
            return std::nullopt;
        }
        picture.name.resize(length);
        if (!read.Bytes(picture.name.data(), length) || !read.Value(width) || !read.Value(height)) {
            return std::nullopt;
        }
        const bool empty = width == 0 && height == 0; // a generator that made nothing
        if (!empty && (width < 1 || height < 1 || width > widestPicture || height > widestPicture)) {
            return std::nullopt;
        }
        picture.image = Canvas2D(width, height);
        if (!read.Bytes(picture.image.Bytes().data(), picture.image.Bytes().size())) {
            return std::nullopt;
        }
    }
    const std::uint64_t expected = read.Sum();
    std::uint64_t sum = 0;
    // The stored sum is read past the Reader, since it is not part of what it covers. Bytes left
    // over after it also make the file invalid.
    if (std::fread(&sum, sizeof(sum), 1, file.get()) != 1 || sum != expected || !read.AtEnd()) {
        return std::nullopt;
    }
    return pictures;
}

bool PictureCache::Save(std::uint64_t key, const std::vector<StoredPicture>& pictures) const {
    if (file_.empty()) {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    std::filesystem::path temporary = file_;
    // Written beside the target, so the rename stays within one folder and a reader never meets a
    // half-written file under the real name. The process id keeps two running programs out of each
    // other's part file.
    temporary += ".part" + std::to_string(getpid());
    bool ok = false;
    {
        const FileHandle file(std::fopen(temporary.c_str(), "wb"), &std::fclose);
        if (file == nullptr) {
            return false;
        }
        Writer write(file.get());
        write.Bytes(magic.data(), magic.size());
        write.Value(key);
        write.Value(static_cast<std::uint32_t>(pictures.size()));
        for (const StoredPicture& picture : pictures) {
            write.Value(static_cast<std::uint32_t>(picture.name.size()));
            write.Bytes(picture.name.data(), picture.name.size());
            write.Value(static_cast<std::int32_t>(picture.image->Width()));
            write.Value(static_cast<std::int32_t>(picture.image->Height()));
            write.Bytes(picture.image->Bytes().data(), picture.image->Bytes().size());
        }
        const std::uint64_t sum = write.Sum();
        // Flushing here brings out write errors still held in the buffer, before the rename
        // replaces the previous file.
        ok = write.Ok() && std::fwrite(&sum, sizeof(sum), 1, file.get()) == 1 && std::fflush(file.get()) == 0;
    }
    if (ok) {
        std::filesystem::rename(temporary, file_, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove(temporary, error);
    }
    return ok;
}

} // namespace frontend
