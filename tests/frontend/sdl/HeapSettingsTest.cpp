// The window keeps freed heap memory for the next frame: after it asked, freeing megabytes at the
// top of the heap gives nothing back to the system; a player's own allocator settings win.
#include "frontend/sdl/HeapSettings.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

TEST(HeapSettings, ThePlayersOwnAllocatorSettingsWin) {
    struct Case {
        const char* tunables;
        bool tuned;
    };
    const Case cases[] = {{nullptr, false},
                          {"", false},
                          {"glibc.rtld.nns=2", false},
                          {"glibc.malloc.trim_threshold=1048576", true},
                          {"glibc.rtld.nns=2:glibc.malloc.top_pad=0", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(frontend::PlayerTunedTheHeap(c.tunables), c.tuned) << (c.tunables ? c.tunables : "(unset)");
    }
}

TEST(HeapSettings, FreedMemoryAtTheTopOfTheHeapIsKept) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    if (frontend::PlayerTunedTheHeap(std::getenv("GLIBC_TUNABLES"))) {
        GTEST_SKIP() << "GLIBC_TUNABLES sets the allocator here";
    }
    frontend::KeepTheHeapBetweenFrames();
    // 16 MiB in blocks small enough to come from the heap itself, not from a mapping of their own.
    std::vector<void*> blocks;
    for (int i = 0; i < 256; ++i) {
        blocks.push_back(std::malloc(64 * 1024));
    }
    void* const top = sbrk(0);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        std::free(*it);
    }
    EXPECT_EQ(sbrk(0), top) << "the freed top of the heap was given back";
#endif
}

} // namespace
