/*
 * Replaces the global operator new and delete with malloc and free, and counts each new made while
 * a window is open. All windows share one flag and one count, so opening a second restarts the
 * first one's count.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
} // namespace

// Every allocation of a program that links this goes through here.
void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace testsupport {

AllocationWindow::AllocationWindow() {
    allocations = 0;
    counting = true;
}

AllocationWindow::~AllocationWindow() {
    Close();
}

void AllocationWindow::Close() {
    counting = false;
}

std::size_t AllocationWindow::Count() const {
    return allocations.load();
}

} // namespace testsupport
