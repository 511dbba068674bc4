#pragma once
#include <cstddef>

// The benchmarks' view of the heap: a counting global operator new, and the bytes malloc holds.
namespace HeapCounter {
// Calls of operator new so far.
long Allocations();
// Bytes handed out by malloc and not freed yet (everything: C libraries too).
size_t LiveBytes();
// While on, each allocation writes its call stack to stderr (to find where a frame allocates).
void SetTracing(bool tracing);
} // namespace HeapCounter
