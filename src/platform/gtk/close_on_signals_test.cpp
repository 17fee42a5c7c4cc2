#include "platform/gtk/close_on_signals.hpp"

#include <csignal>
#include <cstring>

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

}  // namespace
}  // namespace aul::platform::gtk
