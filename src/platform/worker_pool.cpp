/*
 * Runs posted tasks on a fixed set of threads that share one mutex, one ready queue and one list
 * of delayed tasks. Posting adds an entry under the mutex and wakes sleepers. Each worker loops in
 * work(): it moves due entries to the ready queue, runs the front one with the mutex released, and
 * otherwise sleeps until a notification or the earliest deadline. Destruction drops delayed
 * entries and joins the threads once the ready queue is empty.
 */
#include "platform/worker_pool.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace aul::platform {

WorkerPool::WorkerPool(std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    delayed_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::post_after(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    delayed_.push_back({Clock::now() + delay, std::move(task)});
  }
  // Every worker may be asleep without a deadline; one must pick up the new one.
  wake_.notify_all();
}

void WorkerPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto now = Clock::now();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
      if (it->due <= now) {
        ready_.push_back(std::move(it->task));
        it = delayed_.erase(it);
      } else {
        ++it;
      }
    }
    if (!ready_.empty()) {
      auto task = std::move(ready_.front());
      ready_.pop_front();
      lock.unlock();
      try {
        task();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "worker task failed: %s\n", e.what());
      } catch (...) {
        std::fprintf(stderr, "worker task failed\n");
      }
      lock.lock();
      // Starts over instead of sleeping: while the mutex was free, tasks may have been queued or
      // come due, and a notification sent then is not remembered.
      continue;
    }
    if (stopping_) return;
    if (delayed_.empty()) {
      wake_.wait(lock);
    } else {
      auto next = std::min_element(delayed_.begin(), delayed_.end(),
                                   [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
      wake_.wait_until(lock, next->due);
    }
  }
}

WorkerPool& WorkerPool::shared() {
  static WorkerPool pool(std::max(4u, std::thread::hardware_concurrency()));
  return pool;
}

}  // namespace aul::platform
