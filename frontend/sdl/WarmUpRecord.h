// Whether this machine's graphics driver has already compiled the game's drawing variants. The
// window's warm-up has the driver compile every variant the game draws with before the first
// frame, so that none is compiled mid-play; on a software renderer that takes about a second, and
// the driver keeps what it compiled in its own cache afterwards. A small file beside the kept
// pictures remembers, for this program and this driver, that the warm-up was done, so that only
// the first start pays for it.
#pragma once

#include <cstdint>
#include <filesystem>

namespace frontend {

class WarmUpRecord {
public:
    // An empty file name remembers nothing: every start warms up.
    WarmUpRecord(std::filesystem::path file, std::uint64_t key) : file_(std::move(file)), key_(key) {}

    // Whether the file says the warm-up was done for this key. A missing, damaged or other
    // program's or driver's file says no.
    bool Done() const;
    // Notes that it was done. A file that cannot be written is let be: the next start warms up
    // again, which costs time and nothing else.
    void Note() const;

private:
    std::filesystem::path file_;
    std::uint64_t key_;
};

} // namespace frontend
