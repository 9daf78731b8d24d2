// The test program's operator new counts while asked; kept in its own file so no caller sees it inlined.
#include "tests/engine/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Counted only on the thread that asks, so other threads' work never shows in a test's figure.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

namespace {
void* counted(std::size_t n) noexcept {
    if (tCounting) ++tAllocations;
    return std::malloc(n ? n : 1);
}
}  // namespace

// Every plain form is replaced, so nothing allocated by one is freed by another's allocator.
void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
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
