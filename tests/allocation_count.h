// Counting the heap allocations a piece of code makes on the calling thread,
// for the loops that must never allocate (the audio callback, the keyboard
// poll). Counting is off under AddressSanitizer, which brings its own
// allocator; tests then skip.
#pragma once

namespace test {

// True when this build counts allocations.
bool allocations_counted();

// Counts the allocations made on this thread while it lives.
class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  int made() const;

 private:
  int start_;
};

}  // namespace test
