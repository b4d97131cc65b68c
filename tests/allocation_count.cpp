/*
 * Replaces global new and delete with malloc-backed versions that bump a per-thread counter while
 * an AllocationCount lives on that thread. Under AddressSanitizer they are left out and
 * allocations_counted reports false.
 */
#include "tests/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool counting_allocations = false;
thread_local int allocations = 0;
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting_allocations) ++allocations;
  // A zero-byte request still takes one byte, so it returns a distinct non-null pointer.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

#endif

namespace test {

bool allocations_counted() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#else
  return true;
#endif
}

// The counter is never reset; made() is the growth since this snapshot.
AllocationCount::AllocationCount() : start_(allocations) {
  counting_allocations = true;
}

AllocationCount::~AllocationCount() {
  counting_allocations = false;
}

int AllocationCount::made() const {
  return allocations - start_;
}

}  // namespace test
