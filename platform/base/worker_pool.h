#pragma once
// Threads kept once started, which run the parts of one job side by side: run(count, part)
// calls part(0) to part(count - 1), each once, on the pool's threads and the caller's, and
// returns when all are done. A pool of one thread is the caller alone, in order. A part
// that throws (memory running out) is passed to run's caller once the job is done. The
// pool takes one job at a time, from one caller; a job started from inside a part runs on
// its caller alone. Between jobs its threads watch for the next for half a millisecond
// before they sleep.
//
// A job's size decides its threads: each thread must be worth at least `share` parts, so a
// job of a few parts runs on the caller alone and never waits for a thread to wake. Threads
// start when a job first wants them, not before.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
 public:
  // Up to threads, the caller's included; none is started yet.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The most a job may run on, the caller's thread included.
  int threads() const { return threads_; }
  // How many a job of count parts, share or more for each thread, runs on: 1 inside a part.
  int threads_for(int count, int share = 1) const;
  // The threads started so far, the caller's included (at most threads(): fewer when the
  // system grants no more).
  int started() const;
  void run(int count, const std::function<void(int)>& part, int share = 1);

 private:
  void start_workers(int count);
  void serve(int index);
  void take_parts();
  // Returns once ready() holds, watching for a while before it sleeps.
  template <typename Ready>
  void wait_until(Ready ready);

  int threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int)>* part_ = nullptr;
  int count_ = 0;
  // Claimed and finished by every thread of a job: each on a cache line of its own, so that
  // claiming a part does not take the line of the count being finished away from the others.
  alignas(64) std::atomic<int> next_{0};  // the next part to claim
  alignas(64) std::atomic<int> done_{0};  // parts finished
  alignas(64) std::exception_ptr failure_;  // the first part that threw
  std::atomic<int> taking_{0};            // workers inside the open job
  std::atomic<int> helpers_{0};           // workers the open job takes: those of a lower index
  std::atomic<unsigned long> jobs_{0};    // jobs handed out, so a worker knows a new one from the last
  std::atomic<bool> open_{false};         // whether a job takes workers
  std::atomic<bool> stopping_{false};
};

}  // namespace platform
