#include "platform/restart_guard.hpp"

namespace aul::platform {

bool RestartGuard::allow_restart(Clock::time_point now) {
  deaths_.push_back(now);
  while (!deaths_.empty() && now - deaths_.front() >= window_) deaths_.pop_front();
  return deaths_.size() < max_deaths_;
}

namespace {

// Far longer than any route of the interface; the page set the address.
constexpr std::size_t kMaxScreenChars = 2048;

}  // namespace

std::string screen_of(std::string_view address, std::string_view own_prefix) {
  if (own_prefix.empty() || address.substr(0, own_prefix.size()) != own_prefix) return {};
  const auto hash = address.find('#');
  if (hash == std::string_view::npos) return {};
  const auto screen = address.substr(hash);
  if (screen.size() < 3 || screen[1] != '/' || screen.size() > kMaxScreenChars) return {};
  // WebKit hands the address over percent-encoded: anything else is not one of ours.
  for (const char c : screen) {
    if (c <= ' ' || c > '~') return {};
  }
  return std::string(screen);
}

std::string ReturnAfterDeath::address_after(std::string_view address, Clock::time_point now) {
  std::string screen = screen_of(address, own_prefix_);
  const bool again = !screen.empty() && screen == last_screen_ && now - last_death_ < window_;
  last_death_ = now;
  if (again) screen.clear();
  last_screen_ = screen;
  return start_ + screen;
}

}  // namespace aul::platform
