#include "Bench/Support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <malloc.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<long> g_allocations{0};
bool g_tracing = false;

void Trace() {
    g_tracing = false; // the trace itself may allocate
    void* frames[24];
    const int depth = backtrace(frames, 24);
    static const char line[] = "--- allocation\n";
    (void)!::write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, depth, 2);
    g_tracing = true;
}
} // namespace

void HeapCounter::SetTracing(bool tracing) {
    void* warm[1];
    backtrace(warm, 1); // loads the unwinder now, not inside a traced allocation
    g_tracing = tracing;
}

long HeapCounter::Allocations() {
    return g_allocations.load();
}

size_t HeapCounter::LiveBytes() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The counting allocator replaces the global one; GCC cannot tell that its free matches its malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (g_tracing)
        Trace();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
