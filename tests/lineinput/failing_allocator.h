#pragma once
// Lets a test make operator new fail, as when memory runs out.
namespace testing_memory {

// After `after` more allocations succeed, the next `count` throw std::bad_alloc; a
// negative count makes every one fail until allocations_succeed_again.
void fail_allocations(int count, int after = 0);
void allocations_succeed_again();
int failed_allocations();  // how many failed since the last fail_allocations

}  // namespace testing_memory
