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

// A spinning thread's hint to the processor, which lets a sibling run and saves power.
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// true once ready() holds, false when the watch ran out first.
template <typename Ready>
bool watch_for(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + WATCH;
  for (int look = 0;; ++look) {
    if (ready()) return true;
    if ((look & 63) == 63 && std::chrono::steady_clock::now() > until) return false;
    relax();
  }
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
  try {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { serve(); });
  } catch (const std::system_error&) {
    // No room for another thread's stack: the threads started do the work.
  }
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

// Parts are claimed one at a time, so a slow part holds up no other.
void WorkerPool::take_parts() {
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
}

// The job ends when its parts are done, not when every worker has looked at it: a worker
// the system has not yet woken (a loaded machine) holds up nothing, and finds the job closed.
void WorkerPool::run(int count, const std::function<void(int)>& part) {
  if (workers_.empty() || count <= 1) {
    for (int i = 0; i < count; ++i) part(i);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    part_ = &part;
    count_ = count;
    next_ = 0;
    done_ = 0;
    open_ = true;
    jobs_.fetch_add(1);
  }
  wake_.notify_all();
  take_parts();
  watch_for([&] { return done_.load() == count_ && taking_.load() == 0; });
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return done_ == count_ && taking_ == 0; });
  open_ = false;
  part_ = nullptr;
  if (std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void WorkerPool::serve() {
  unsigned long seen = 0;
  for (;;) {
    watch_for([&] { return jobs_.load() != seen || stopping_.load(); });
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return stopping_ || (open_ && jobs_ != seen); });
    if (stopping_) return;
    seen = jobs_;
    ++taking_;
    lock.unlock();
    take_parts();
    lock.lock();
    if (--taking_ == 0) finished_.notify_one();
  }
}

}  // namespace platform
