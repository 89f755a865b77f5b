#pragma once
// Counts heap allocations made through operator new (and new[], which calls it). Include from exactly one .cpp of a test
// binary: it replaces the global allocation functions for that binary.
#include <atomic>
#include <cstdlib>
#include <new>

namespace test_alloc {
inline std::atomic<long> count{0};
/// Allocations made since construction.
struct Scope {
  long start = count.load();
  long made() const { return count.load() - start; }
};
}  // namespace test_alloc

__attribute__((noinline)) void* operator new(std::size_t n) {
  ++test_alloc::count;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t n) { return operator new(n); }
// The nothrow forms too (std::stable_sort's buffer takes one), so every block freed below came
// from this file's malloc.
__attribute__((noinline)) void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++test_alloc::count;
  return std::malloc(n ? n : 1);
}
__attribute__((noinline)) void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
// Deletes are replaced too so the pair stays matched under the address sanitizer; kept out of line
// so the compiler does not pair an inlined std::free with operator new in its warnings.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
