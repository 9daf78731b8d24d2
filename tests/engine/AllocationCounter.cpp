// The test program's operator new counts while asked; kept in its own file so no caller sees it inlined.
#include "tests/engine/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Counted only on the thread that asks, so other threads' work never shows in a test's figure.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (tCounting) ++tAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace pr::test {

void AllocationCounter::start() {
    tAllocations = 0;
    tCounting = true;
}

long AllocationCounter::stop() {
    tCounting = false;
    return tAllocations;
}

}  // namespace pr::test
