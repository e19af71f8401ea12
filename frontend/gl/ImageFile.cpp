/*
 * Builds a whole picture file in memory, then writes it out in one go. For PNG, the rows are
 * gathered with a filter byte before each, wrapped by Store into a zlib stream, and framed by
 * PutChunk, which adds length and checksum. SavePicture picks the format from the name's ending
 * and is the one place here that touches the disk or logs.
 */
#include "frontend/gl/ImageFile.h"

#include "engine/scene/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

namespace frontend {

namespace {

// One entry per byte value, each holding the effect of eight single-bit steps, so Crc can go a
// byte at a time. Entry 128 shifts down to 1 in seven steps, and the eighth gives the polynomial
// itself.
const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

// The inversion at both ends lets a checksum be continued: pass the result for the first part as
// crc with the second part.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc = CrcTable()[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    }
    return ~crc;
}

// Highest byte first, as PNG and zlib want it: 258 is written as 0, 0, 1, 2.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The type is a four-letter literal, its closing zero left out. The checksum covers type and body
// but not the length, so it starts at typeAt, kept as an index because the insertions may move the
// vector's storage.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& body) {
    PutBig32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc(out.data() + typeAt, body.size() + 4));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> Store(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    constexpr std::size_t blockLimit = 65535;
    std::size_t at = 0;
    // Runs at least once, so empty data still gets the final block a stream must end with. 70000
    // bytes make a block of 65535 marked 0 and one of 4465 marked 1.
    do {
        const std::size_t size = std::min(blockLimit, data.size() - at);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0);
        const auto length = static_cast<std::uint16_t>(size);
        // A stored block gives its length and then the length's complement, both low byte first,
        // unlike the big-endian numbers around it.
        const auto complement = static_cast<std::uint16_t>(~length);
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(length & 0xFFu), static_cast<std::uint8_t>(length >> 8),
                    static_cast<std::uint8_t>(complement & 0xFFu),
                    static_cast<std::uint8_t>(complement >> 8)});
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    // Adler-32 of the uncompressed data.
    std::uint32_t a = 1;
    // Reducing at each byte keeps both sums below 65521, so they fit 16 bits each when joined. A
    // single byte 5 gives a = 6 and b = 6.
    std::uint32_t b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

// Compares from the back and lowers only the text's letters, so end has to be given in lower case.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

} // namespace

std::vector<std::uint8_t> EncodePng(const Canvas2D& picture) {
    if (picture.Empty()) {
        return {};
    }
    const auto width = static_cast<std::size_t>(picture.Width());
    const auto height = static_cast<std::size_t>(picture.Height());
    std::vector<std::uint8_t> rows;
    // Each row is its pixels plus one filter byte: a 2 by 2 picture takes 2 * (8 + 1) = 18 bytes.
    rows.reserve(height * (width * 4 + 1));
    for (std::size_t y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        const auto begin = picture.Bytes().begin() + static_cast<std::ptrdiff_t>(y * width * 4);
        rows.insert(rows.end(), begin, begin + static_cast<std::ptrdiff_t>(width * 4));
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Store(rows));
    PutChunk(out, "IEND", {});
    return out;
}

bool IsPictureFileName(const std::string& path) {
    return EndsWith(path, ".png") || EndsWith(path, ".ppm");
}

bool SavePicture(const Canvas2D& picture, const std::string& path) {
    // Name and picture are checked before the file is opened, since opening empties a file already
    // there.
    if (!IsPictureFileName(path)) {
        engine::Log::Error("Cannot save the picture {0}: pictures are written as .png or .ppm files.", path);
        return false;
    }
    if (picture.Empty()) {
        engine::Log::Error("Cannot save an empty picture to {0}.", path);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (EndsWith(path, ".ppm")) {
        const std::string header =
            "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n";
        bytes.assign(header.begin(), header.end());
        for (std::size_t at = 0; at < picture.Bytes().size(); at += 4) {
            // Takes three bytes of each four; the colours go out as stored, not blended with
            // anything.
            bytes.insert(bytes.end(), picture.Bytes().begin() + static_cast<std::ptrdiff_t>(at),
                         picture.Bytes().begin() + static_cast<std::ptrdiff_t>(at + 3));
        }
    } else {
        bytes = EncodePng(picture);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // True after a failed open as well as a failed write.
    if (!file) {
        engine::Log::Error("Cannot write the picture {0}: {1}", path, std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace frontend
