#include "frontend/sdl/HeapSettings.h"

#include <cstdlib>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace frontend {

namespace {

constexpr int keptBytes = 64 << 20;  // freed at the top of the heap before any is given back
constexpr int growthBytes = 4 << 20; // taken beyond what an allocation needs when the heap grows

} // namespace

bool PlayerTunedTheHeap(const char* tunables) {
    return tunables != nullptr && std::string_view(tunables).find("glibc.malloc.") != std::string_view::npos;
}

void KeepTheHeapBetweenFrames() {
#if defined(__GLIBC__)
    if (PlayerTunedTheHeap(std::getenv("GLIBC_TUNABLES"))) {
        return;
    }
    mallopt(M_TRIM_THRESHOLD, keptBytes);
    mallopt(M_TOP_PAD, growthBytes);
#endif
}

} // namespace frontend
