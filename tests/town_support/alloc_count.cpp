// The benchmarks' allocation counter: stands in for malloc and its kin and for operator new, passing each
// call on to the C library's allocator.
#include "tests/town_support/alloc_count.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {
// Counts allocations by replacing the global allocation functions: each one hands its caller's
// address to note, then forwards to the C library's __libc_ entry points. Start and Stop switch
// the shared flag around the measured stretch. The flag and counters are atomics with constant
// initial values, so they are ready for allocations made before static constructors run or on
// other threads.
std::atomic<bool> counting{false};
std::atomic<long> all_calls{0}, own_calls{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);
void __libc_free(void* p);
extern char __executable_start;
extern char etext;
}

namespace {
// Must not allocate itself, or it would re-enter malloc. A new in the game's code adds to both
// counts; a malloc inside a shared library adds to all_calls only.
inline void note(const void* caller) {
  if (!counting.load(std::memory_order_relaxed)) return;
  all_calls.fetch_add(1, std::memory_order_relaxed);
  if (caller >= &__executable_start && caller < &etext) own_calls.fetch_add(1, std::memory_order_relaxed);
}
// The caller's address is passed in because one taken here could point into operator new, making
// every new look like the executable's own. Calling __libc_malloc rather than malloc keeps one new
// from counting twice.
void* allocate(size_t n, const void* caller) {
  note(caller);
  // malloc may return null for size 0, which would be taken for failure here, so at least one byte
  // is asked for.
  void* p = __libc_malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}
void* allocate_nothrow(size_t n, const void* caller) noexcept {
  note(caller);
  return __libc_malloc(n ? n : 1);
}
}  // namespace

extern "C" void* malloc(size_t n) {
  note(__builtin_return_address(0));
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  note(__builtin_return_address(0));
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  note(__builtin_return_address(0));
  return __libc_realloc(p, n);
}
void* operator new(size_t n) { return allocate(n, __builtin_return_address(0)); }
void* operator new[](size_t n) { return allocate(n, __builtin_return_address(0)); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  return allocate_nothrow(n, __builtin_return_address(0));
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return allocate_nothrow(n, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }

bool AllocationsCounted() { return true; }
#else
bool AllocationsCounted() { return false; }
#endif

void StartCountingAllocations() {
  all_calls = 0;
  own_calls = 0;
  counting = true;
}

AllocationCounts StopCountingAllocations() {
  // Cleared before the counts are read, so that later calls leave them alone.
  counting = false;
  AllocationCounts c;
  c.all = all_calls.load();
  c.own = own_calls.load();
  return c;
}
