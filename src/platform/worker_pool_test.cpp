/*
 * Checks the pool through its public calls: tasks fulfil promises, and each five-second wait is a
 * limit against a stuck pool, not a measured time.
 */
#include "platform/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

namespace aul::platform {
namespace {

TEST(WorkerPool, RunsPostedAndDelayedTasks) {
  WorkerPool pool(2);
  std::promise<void> ran;
  pool.post([&] { ran.set_value(); });
  ASSERT_EQ(ran.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

  std::mutex m;
  std::vector<int> order;
  std::promise<void> both;
  std::atomic<int> left{2};
  auto record = [&](int n) {
    {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(n);
    }
    if (--left == 0) both.set_value();
  };
  // Posted against the order of their due times, so {1, 2} shows that the deadline decides, not
  // the position in the list.
  pool.post_after(std::chrono::milliseconds(60), [&] { record(2); });
  pool.post_after(std::chrono::milliseconds(10), [&] { record(1); });
  ASSERT_EQ(both.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(WorkerPool, DelayedTasksHoldNoThread) {
  WorkerPool pool(1);
  // With one worker, a delay that slept on the thread would hold the next task for 30 seconds,
  // past the 5-second limit.
  pool.post_after(std::chrono::seconds(30), [] {});
  std::promise<void> ran;
  pool.post([&] { ran.set_value(); });
  EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

TEST(WorkerPool, AThrowingTaskDoesNotStopTheWorker) {
  WorkerPool pool(1);
  pool.post([] { throw std::runtime_error("boom"); });
  std::promise<void> ran;
  pool.post([&] { ran.set_value(); });
  EXPECT_EQ(ran.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);
}

}  // namespace
}  // namespace aul::platform
