/*
 * Replaces the program's global operator new and delete by malloc and free, with counters that
 * decide which allocations throw.
 */
#include "tests/lineinput/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace testing_memory {
namespace {

int to_succeed = 0;
int to_fail = 0;
int failed = 0;

}  // namespace

void fail_allocations(int count, int after) {
  to_succeed = after;
  to_fail = count;
  failed = 0;
}

void allocations_succeed_again() {
  to_succeed = 0;
  to_fail = 0;
}

int failed_allocations() { return failed; }

}  // namespace testing_memory

void* operator new(std::size_t size) {
  using namespace testing_memory;
  // After fail_allocations(2, 1) one allocation succeeds, two throw and the fourth succeeds; a
  // negative to_fail is never counted down.
  if (to_succeed > 0) {
    --to_succeed;
  } else if (to_fail != 0) {
    if (to_fail > 0) --to_fail;
    ++failed;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would pass for exhausted memory.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
