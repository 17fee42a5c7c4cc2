#pragma once
// The one pool of worker threads for asynchronous commands and file work.
// Tasks never touch GTK or the webview; they answer through thread-safe
// replies and channels. Delayed tasks wait in a queue, not on a thread.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace aul::platform {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  ~WorkerPool();  // runs what is queued now, drops what is delayed, joins
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void post(std::function<void()> task);
  void post_after(std::chrono::milliseconds delay, std::function<void()> task);

  // The process-wide pool (created on first use).
  static WorkerPool& shared();

 private:
  using Clock = std::chrono::steady_clock;
  struct Delayed {
    Clock::time_point due;
    std::function<void()> task;
  };
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> ready_;
  std::vector<Delayed> delayed_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace aul::platform
