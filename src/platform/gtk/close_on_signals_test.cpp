#include "platform/gtk/close_on_signals.hpp"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/gtk/test_loop.hpp"

namespace aul::platform::gtk {
namespace {

// Each signal is sent to this very process: without the watch it would end it.
TEST(CloseOnSignals, TheFirstSignalClosesOnceFromTheMainLoopAndLaterOnesAreLetGo) {
  for (const int first : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(first));
    int closes = 0;
    CloseOnSignals watch([&] { ++closes; });
    ASSERT_EQ(std::raise(first), 0);
    // The handler has run by now; the close waits for the loop.
    EXPECT_EQ(closes, 0);
    ASSERT_TRUE(spin_until([&] { return closes == 1; }));
    // A second Ctrl+C, or the session's SIGTERM, while the close runs.
    for (const int again : {SIGINT, SIGTERM}) ASSERT_EQ(std::raise(again), 0);
    ASSERT_TRUE(spin_until([&] { return watch.received() == 3; }));
    EXPECT_EQ(closes, 1);
  }
}

// The signals blocked in a process GLib starts, read from its own status.
unsigned long long blocked_in_child() {
  gchar* out = nullptr;
  if (!g_spawn_command_line_sync("grep ^SigBlk: /proc/self/status", &out, nullptr, nullptr, nullptr)) return 0;
  const std::string line = out ? out : "";
  g_free(out);
  const auto hex = line.find_first_of("0123456789abcdef", line.find(':'));
  return hex == std::string::npos ? 0 : std::strtoull(line.c_str() + hex, nullptr, 16);
}

// WebKit's processes are started as this one is: they must not die of the
// signal before the program closes them, yet a signal to the program still
// closes it once, from the main loop.
TEST(CloseOnSignals, ChildrenStartedLaterKeepTheSignalsBlockedWhileTheProgramStillCloses) {
  sigset_t before;
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  const auto bit = [](int signal) { return 1ULL << (signal - 1); };
  const unsigned long long all = bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP);
  EXPECT_EQ(blocked_in_child() & all, 0U);

  keep_close_signals_from_children();
  EXPECT_EQ(blocked_in_child() & all, all);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    int closes = 0;
    CloseOnSignals watch([&] { ++closes; });
    // To the process, as a terminal or a session sends it.
    ASSERT_EQ(kill(getpid(), signal), 0);
    ASSERT_TRUE(spin_until([&] { return closes == 1; }));
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace
}  // namespace aul::platform::gtk
