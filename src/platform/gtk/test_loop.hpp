#pragma once
// For tests: runs the default main context (the test's main thread) until a
// condition holds, within a bound.
#include <glib.h>

namespace aul::platform::gtk {

template <class Done>
bool spin_until(Done done) {
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, FALSE);
  return done();
}

}  // namespace aul::platform::gtk
