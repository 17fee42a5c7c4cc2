#pragma once
// Whether the page may be loaded again after its web process died: a page
// that dies at once on every load must not reload forever.
#include <chrono>
#include <cstddef>
#include <deque>

namespace aul::platform {

class RestartGuard {
 public:
  using Clock = std::chrono::steady_clock;

  // Refuses the restart once `max_deaths` deaths fall within `window`.
  RestartGuard(std::size_t max_deaths, Clock::duration window) : max_deaths_(max_deaths), window_(window) {}

  // Records a death at `now`; true when the page may be loaded again.
  bool allow_restart(Clock::time_point now);

 private:
  std::size_t max_deaths_;
  Clock::duration window_;
  std::deque<Clock::time_point> deaths_;
};

}  // namespace aul::platform
