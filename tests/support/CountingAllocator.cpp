/*
 * Replaces the global operator new and delete so that heap requests through them are counted, and
 * traced on demand, before malloc or aligned_alloc serves them. Count raises the shared total and
 * lets Trace print a stack while tracing is on; the shared state is atomic because several threads
 * may allocate at once.
 */
#include "tests/support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> gNews{0};
std::atomic<int> gTraceLeft{0};
std::atomic<bool> gTraceOn{false};
// Set while this thread prints a stack, so an allocation made by the printing itself is counted
// but does not start another trace.
thread_local bool tTracing = false;

void Trace(std::size_t size) {
    if (!gTraceOn.load(std::memory_order_relaxed) || tTracing) return;
    // fetch_sub returns the value before the subtraction: with a limit of 2 the calls see 2, 1, 0,
    // so two are traced and the third returns.
    if (gTraceLeft.fetch_sub(1) <= 0) return;
    tTracing = true;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "-- allocation of %zu bytes:\n", size);
    if (n > 0) (void)!::write(2, line, static_cast<std::size_t>(n));
    void* frames[24];
    const int depth = ::backtrace(frames, 24);
    ::backtrace_symbols_fd(frames, depth, 2);
    tTracing = false;
}

void Count(std::size_t size) {
    ++gNews;
    Trace(size);
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would be taken for a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

long long nova::test::HeapAllocations() { return gNews.load(); }

void nova::test::TraceAllocations(bool on, int limit) {
    if (on && !gTraceOn) {
        void* warm[2];
        ::backtrace(warm, 2);  // loads the unwinder now, not inside a traced allocation
    }
    if (limit >= 0) gTraceLeft = limit;
    gTraceOn = on;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    Count(size);
    std::size_t a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at
    // alignment 16 become (20 + 15) / 16 * 16 = 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
