#pragma once
// What follows the death of the page's web process: whether the page may be
// loaded again (a page that dies at once on every load must not reload
// forever), and at which screen.
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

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

// The screen a page address shows: its fragment ("#/fasciculo/x/y") when the
// address is the interface's own (it starts with `own_prefix`) and the
// fragment is a route of plain address characters of bounded length; else
// empty, the start screen.
std::string screen_of(std::string_view address, std::string_view own_prefix);

// The query word that tells the interface it was loaded again after its page
// died, so it tells the child where they are.
inline constexpr std::string_view kReloadMark = "aul-reloaded";

// Where the interface is loaded again after its page died: the start address,
// marked with kReloadMark, with the screen the page showed, so the child goes
// on where it was. A second death on the same screen within `window` loads the
// start screen: that screen most likely takes the page down each time.
class ReturnAfterDeath {
 public:
  using Clock = std::chrono::steady_clock;

  // `start` is the own origin's interface address, without a fragment.
  ReturnAfterDeath(std::string start, std::string own_prefix, Clock::duration window)
      : start_(std::move(start)), own_prefix_(std::move(own_prefix)), window_(window) {
    start_ += start_.find('?') == std::string::npos ? '?' : '&';
    start_ += kReloadMark;
  }

  // Records a death at `now` of the page that showed `address`; the address to load.
  std::string address_after(std::string_view address, Clock::time_point now);

 private:
  std::string start_;  // marked
  std::string own_prefix_;
  Clock::duration window_;
  std::string last_screen_;  // the screen the last reload went back to
  Clock::time_point last_death_{};
};

}  // namespace aul::platform
