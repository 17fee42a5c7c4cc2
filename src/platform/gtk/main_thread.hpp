#pragma once
// The one road onto the main thread (the thread running the default GLib
// main context): an idle source, so a call is always deferred, even when made
// on the main thread itself, and never runs re-entrantly.
#include <exception>
#include <functional>

namespace aul::platform::gtk {

// Thread-safe. The function runs once on the main thread; an exception it
// throws is logged and stops there.
void post_to_main_thread(std::function<void()> fn);

// Runs `fn`, logging what it throws; for every GTK/WebKit callback.
template <class Fn>
void guarded(const char* where, Fn&& fn) noexcept;

void log_callback_failure(const char* where, const char* what) noexcept;

template <class Fn>
void guarded(const char* where, Fn&& fn) noexcept {
  try {
    fn();
  } catch (const std::exception& e) {
    log_callback_failure(where, e.what());
  } catch (...) {
    log_callback_failure(where, "unknown exception");
  }
}

}  // namespace aul::platform::gtk
