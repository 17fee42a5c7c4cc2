#include "platform/restart_guard.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace aul::platform {
namespace {

using std::chrono::seconds;

TEST(RestartGuard, RefusesOnceTooManyDeathsFallInTheWindow) {
  struct Case {
    std::vector<int> deaths_at;  // seconds from the start
    std::vector<bool> allowed;
  };
  const Case cases[] = {
      {{0, 1}, {true, true}},
      {{0, 1, 2}, {true, true, false}},
      {{0, 60, 119}, {true, true, false}},
      {{0, 60, 120}, {true, true, true}},    // the first has left the window
      {{0, 100, 200, 300}, {true, true, true, true}},
      {{0, 1, 2, 3}, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    RestartGuard guard(3, seconds(120));
    const auto start = RestartGuard::Clock::time_point{} + seconds(1000);
    for (std::size_t i = 0; i < c.deaths_at.size(); ++i) {
      EXPECT_EQ(guard.allow_restart(start + seconds(c.deaths_at[i])), c.allowed[i]) << "death " << i;
    }
  }
}

}  // namespace
}  // namespace aul::platform
