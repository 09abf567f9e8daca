#pragma once
// Threads started once and kept, which run the parts of one job side by side: run(count,
// part) calls part(0) to part(count - 1), each once, on the pool's threads and the caller's,
// and returns when all are done. A pool of one thread is the caller alone, in order. A part
// that throws (memory running out) is passed to run's caller once the job is done. The
// pool takes one job at a time, from one caller. Between jobs its threads watch for the
// next for half a millisecond before they sleep.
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
  // As many of the threads as the system grants, at least the caller's.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }
  void run(int count, const std::function<void(int)>& part);

 private:
  void serve();
  void take_parts();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int)>* part_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};   // the next part to claim
  std::atomic<int> done_{0};   // parts finished
  std::exception_ptr failure_;  // the first part that threw
  std::atomic<int> taking_{0};            // workers inside the open job
  std::atomic<unsigned long> jobs_{0};    // jobs handed out, so a worker knows a new one from the last
  bool open_ = false;                     // whether a job takes workers
  std::atomic<bool> stopping_{false};
};

}  // namespace platform
