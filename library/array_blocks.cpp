/*
 * Splits an array of points into blocks and lets the shared pool's threads evaluate them. A job
 * too small to split, limited to one thread or finding the pool busy runs whole on the calling
 * thread. Otherwise the workers draw block numbers from one shared counter until none are left.
 */
#include "library/array_blocks.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/base/shared_pool.h"

namespace calcolith_library {
namespace {

// The shared pool takes one job at a time: a caller that finds it busy works alone.
std::mutex& pool_turn() {
  static std::mutex turn;
  return turn;
}

}  // namespace

void evaluate_blocks(const Formula& line, Strided<const double> x, Strided<const double> y, Strided<double> out,
                     std::size_t n, int threads) {
  // Rounds up: 10000 points make 3 blocks, the last holding 1808.
  const std::size_t blocks = (n + BLOCK_POINTS - 1) / BLOCK_POINTS;
  std::unique_lock<std::mutex> turn(pool_turn(), std::defer_lock);
  // The lock is tried last, so work that needs no pool never takes its turn.
  if (blocks < 2 || threads == 1 || !turn.try_lock()) {
    line.evaluate_points(x, y, out, 0, n);
    return;
  }
  platform::WorkerPool& pool = platform::shared_pool();
  const int wanted = threads <= 0 ? pool.threads() : std::min(threads, pool.threads());
  // No more workers than blocks, as an extra one would find nothing to take.
  const int parts = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(wanted), blocks));
  std::atomic<std::size_t> next{0};
  pool.run(parts, [&](int) {
    // Each fetch_add hands out a different number, so no two workers write the same points.
    for (std::size_t block; (block = next.fetch_add(1)) < blocks;) {
      const std::size_t begin = block * BLOCK_POINTS;
      line.evaluate_points(x, y, out, begin, std::min(n, begin + BLOCK_POINTS));
    }
  });
}

}  // namespace calcolith_library
