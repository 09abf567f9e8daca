#include "platform/base/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// How many times each part ran.
std::vector<int> run_counts(platform::WorkerPool& pool, int count, int share) {
  std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
  pool.run(count, [&](int i) { runs[static_cast<std::size_t>(i)].fetch_add(1); }, share);
  std::vector<int> counts;
  for (const auto& r : runs) counts.push_back(r.load());
  return counts;
}

struct JobCase {
  int threads, count, share;
  int started;  // the threads the job leaves started, the caller's included
};

// A job takes a thread for every share of its parts, up to the pool's size, and each part
// runs once whatever it takes.
TEST(WorkerPoolTest, AJobStartsTheThreadsItsSizeIsWorth) {
  const JobCase cases[] = {
      {1, 50, 1, 1},   // the caller alone
      {8, 3, 4, 1},    // smaller than one share: no thread starts
      {8, 10, 4, 2},   // two shares
      {8, 100, 4, 8},  // more shares than threads
      {7, 0, 1, 1},    // nothing to do
      {4, 4, 1, 4},
  };
  for (const JobCase& c : cases) {
    platform::WorkerPool pool(c.threads);
    EXPECT_EQ(pool.started(), 1) << "before the first job";
    EXPECT_EQ(run_counts(pool, c.count, c.share), std::vector<int>(static_cast<std::size_t>(c.count), 1))
        << c.threads << " threads, " << c.count << " parts of share " << c.share;
    EXPECT_EQ(pool.started(), c.started) << c.threads << " threads, " << c.count << " parts of share " << c.share;
  }
}

// A small job after a large one runs on the threads it is worth; the large one after it
// finds every thread again.
TEST(WorkerPoolTest, JobsOfEverySizeInTurn) {
  platform::WorkerPool pool(6);
  for (int round = 0; round < 50; ++round)
    for (int count : {200, 3, 40, 1, 7})
      ASSERT_EQ(run_counts(pool, count, 8), std::vector<int>(static_cast<std::size_t>(count), 1)) << count;
  EXPECT_EQ(pool.started(), 6);
}

TEST(WorkerPoolTest, APartThatThrowsReachesTheCallerAndThePoolGoesOn) {
  platform::WorkerPool pool(4);
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.run(40, [&](int i) {
    ran.fetch_add(1);
    if (i == 17) throw std::runtime_error("part 17");
  }), std::runtime_error);
  EXPECT_EQ(ran.load(), 40) << "the other parts still run";
  EXPECT_EQ(run_counts(pool, 40, 1), std::vector<int>(40, 1));
}

// A part may start a job of its own: it runs on that part's thread, in order.
TEST(WorkerPoolTest, AJobInsideAPartRunsOnItsThread) {
  platform::WorkerPool pool(4);
  std::vector<std::vector<int>> orders(8);
  pool.run(8, [&](int i) {
    pool.run(5, [&](int k) { orders[static_cast<std::size_t>(i)].push_back(k); });
  });
  for (const auto& order : orders) EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace
