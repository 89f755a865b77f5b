#pragma once
// The benchmark binary's count of heap allocations: global operator new is replaced once, in
// FrameworkBench.cpp, and every benchmark reads the same counter.
#include <cstdint>

/// Allocations made through operator new since the program started.
uint64_t BenchAllocationCount();
