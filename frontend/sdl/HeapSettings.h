// How the C library's heap behaves under the window. The OpenGL driver allocates and frees
// megabytes while it takes each frame's draws, most of all Mesa's software renderer; by default
// glibc hands the top of its heap back to the system whenever that much lies free and takes it
// again on the next frame, which costs a page fault for every page touched anew and, while the
// driver's threads run on every core, a flush of every core's address cache. On the busiest
// level that was two of the four milliseconds the window spent issuing a frame.
#pragma once

namespace frontend {

// Keeps freed heap memory (up to 64 MiB, taken 4 MiB at a time) for the next frame instead of
// giving it back, unless the player tuned glibc's allocator through GLIBC_TUNABLES. Does nothing
// on other C libraries.
void KeepTheHeapBetweenFrames();

// Whether a GLIBC_TUNABLES value (nullptr: not set) already says how the allocator behaves.
bool PlayerTunedTheHeap(const char* tunables);

} // namespace frontend
