#include "platform/base/worker_pool.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// A picture hands its threads a dozen jobs a few hundred microseconds apart: a worker that
// went to sleep between them would wake (tens of microseconds, more on a loaded machine)
// after the caller had taken most of the next job's parts. So a worker, and the caller
// waiting for the last parts, watch for a while before they sleep.
constexpr auto WATCH = std::chrono::microseconds(500);

// A watching thread lets any other thread that is ready run on its processor first: on a
// machine with more threads ready than processors (other programs, or the pool's threads
// being started), watching with the processor's pause alone keeps them waiting for the
// scheduler's next turn, a millisecond or more later.
inline void relax() { std::this_thread::yield(); }

// Whether this thread is running a part: a job it starts then runs on it alone, as the
// pool's threads are busy with the job around it.
thread_local bool in_part = false;

// true once ready() holds, false when the watch ran out first.
template <typename Ready>
bool watch_for(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + WATCH;
  for (int look = 0;; ++look) {
    if (ready()) return true;
    if ((look & 7) == 7 && std::chrono::steady_clock::now() > until) return false;
    relax();
  }
}

}  // namespace

WorkerPool::WorkerPool(int threads) : threads_(threads < 1 ? 1 : threads) {}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

int WorkerPool::threads_for(int count, int share) const {
  if (in_part) return 1;
  const int worth = share > 1 ? count / share : count;
  return worth < 1 ? 1 : worth < threads_ ? worth : threads_;
}

int WorkerPool::started() const { return static_cast<int>(workers_.size()) + 1; }

void WorkerPool::start_workers(int count) {
  try {
    while (static_cast<int>(workers_.size()) < count) {
      const int index = static_cast<int>(workers_.size());
      workers_.emplace_back([this, index] { serve(index); });
    }
  } catch (const std::system_error&) {
    // No room for another thread's stack: the threads started do the work.
  }
}

// Parts are claimed one at a time, so a slow part holds up no other.
void WorkerPool::take_parts() {
  in_part = true;
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
    try {
      (*part_)(i);
    } catch (...) {
      const std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    if (done_.fetch_add(1) + 1 == count_) {
      const std::lock_guard lock(mutex_);
      finished_.notify_one();
    }
  }
  in_part = false;
}

// The job ends when its parts are done, not when every worker has looked at it: a worker
// the system has not yet woken (a loaded machine) holds up nothing, and finds the job closed.
void WorkerPool::run(int count, const std::function<void(int)>& part, int share) {
  const int helpers = threads_for(count, share) - 1;
  if (helpers > 0) start_workers(helpers);
  if (helpers <= 0 || workers_.empty()) {
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    part_ = &part;
    count_ = count;
    next_ = 0;
    done_ = 0;
    helpers_ = helpers;
    open_ = true;
    jobs_.fetch_add(1);
  }
  wake_.notify_all();
  take_parts();
  wait_until([&] { return done_.load() == count_; });
  // Closed first, then emptied: a worker counts itself in before it looks whether the
  // job is open, so one that saw it open is waited for.
  open_ = false;
  wait_until([&] { return taking_.load() == 0; });
  part_ = nullptr;
  const std::lock_guard lock(mutex_);
  if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

template <typename Ready>
void WorkerPool::wait_until(Ready ready) {
  if (watch_for(ready)) return;
  std::unique_lock lock(mutex_);
  finished_.wait(lock, ready);
}

// A worker takes the jobs that want as many helpers as its index and more; it sleeps
// through the smaller ones. It joins a job without the lock: a dozen workers queueing on
// it would reach the job one after another, each some microseconds after the last.
void WorkerPool::serve(int index) {
  unsigned long seen = 0;
  const auto wanted = [&] { return stopping_ || (open_ && jobs_ != seen && index < helpers_); };
  for (;;) {
    if (!watch_for(wanted)) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, wanted);
    }
    if (stopping_) return;
    taking_.fetch_add(1);
    if (open_ && index < helpers_ && jobs_ != seen) {
      seen = jobs_;
      take_parts();
    }
    if (taking_.fetch_sub(1) == 1) {
      const std::lock_guard lock(mutex_);
      finished_.notify_one();
    }
  }
}

}  // namespace platform
