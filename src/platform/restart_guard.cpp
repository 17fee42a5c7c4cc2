#include "platform/restart_guard.hpp"

namespace aul::platform {

bool RestartGuard::allow_restart(Clock::time_point now) {
  deaths_.push_back(now);
  while (!deaths_.empty() && now - deaths_.front() >= window_) deaths_.pop_front();
  return deaths_.size() < max_deaths_;
}

}  // namespace aul::platform
