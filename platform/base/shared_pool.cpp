/*
 * Creates one WorkerPool at the first request and hands out that same pool until
 * use_shared_threads replaces it.
 */
#include "platform/base/shared_pool.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>

namespace platform {

namespace {

constexpr long MOST_THREADS = 256;

// A count that is not a whole number from 1 up counts as unset.
int threads_wanted() {
  const char* text = std::getenv(THREADS_VARIABLE);
  if (text != nullptr && *text != '\0') {
    char* end = nullptr;
    const long count = std::strtol(text, &end, 10);
    // "8x" stops at the x and is refused; 1000 becomes 256, limited before the cast so that a huge
    // value still fits an int.
    if (*end == '\0' && count >= 1) return static_cast<int>(std::min(count, MOST_THREADS));
  }
  // hardware_concurrency may return 0 when the count is unknown.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::unique_ptr<WorkerPool>& the_pool() {
  static std::unique_ptr<WorkerPool> pool;
  return pool;
}

}  // namespace

WorkerPool& shared_pool() {
  std::unique_ptr<WorkerPool>& pool = the_pool();
  if (!pool) pool = std::make_unique<WorkerPool>(threads_wanted());
  return *pool;
}

void use_shared_threads(int count) {
  std::unique_ptr<WorkerPool>& pool = the_pool();
  // The old threads are joined before new ones start; references from shared_pool end here.
  pool.reset();
  pool = std::make_unique<WorkerPool>(count < 1 ? threads_wanted() : std::min(count, static_cast<int>(MOST_THREADS)));
}

}  // namespace platform
