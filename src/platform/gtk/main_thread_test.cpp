/*
 * Checks post_to_main_thread for deferral, for order across threads and for what a throwing task
 * leaves behind.
 */
#include "platform/gtk/main_thread.hpp"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

#include "platform/gtk/test_loop.hpp"

namespace aul::platform::gtk {
namespace {

TEST(MainThread, PostFromTheMainThreadIsDeferred) {
  bool ran = false;
  post_to_main_thread([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_TRUE(spin_until([&] { return ran; }));
}

TEST(MainThread, WorkersPostAndEveryTaskRunsOnTheMainThreadInOrderPerWorker) {
  const auto main_id = std::this_thread::get_id();
  constexpr int kWorkers = 4;
  constexpr int kTasks = 200;
  std::vector<std::vector<int>> seen(kWorkers);
  std::atomic<int> count{0};
  bool off_main = false;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kTasks; ++i) {
        post_to_main_thread([&, w, i] {
          if (std::this_thread::get_id() != main_id) off_main = true;
          seen[w].push_back(i);
          ++count;
        });
      }
    });
  }
  // The loop has not turned yet, so after the joins 4 × 200 = 800 tasks are queued. They then run
  // one after another on one thread, which is why `seen` and `off_main` need no lock.
  for (auto& t : workers) t.join();
  ASSERT_TRUE(spin_until([&] { return count == kWorkers * kTasks; }));
  EXPECT_FALSE(off_main);
  for (const auto& order : seen) {
    for (int i = 0; i < kTasks; ++i) ASSERT_EQ(order[i], i);
  }
}

TEST(MainThread, AThrowingTaskIsContainedAndItsClosureFreed) {
  auto token = std::make_shared<int>(1);
  bool after = false;
  post_to_main_thread([token] { throw std::runtime_error("boom"); });
  post_to_main_thread([&] { after = true; });
  EXPECT_TRUE(spin_until([&] { return after; }));
  // The closure held the second reference. GLib lets a finished source's data go before it
  // dispatches the next one, so once `after` is set the count is back to 1.
  EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace aul::platform::gtk
