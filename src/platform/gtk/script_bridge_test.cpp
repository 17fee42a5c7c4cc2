#include "platform/gtk/script_bridge.hpp"

#include <gtest/gtest.h>

namespace aul::platform::gtk {
namespace {

TEST(ScriptBridge, DeliverScriptKeepsOrderAndMessagesVerbatim) {
  struct Case {
    ChannelBatch batch;
    const char* script;
  };
  const Case cases[] = {
      {{}, "window.__aulHost && window.__aulHost.deliver([])"},
      {{{1, "{\"a\":1}"}}, "window.__aulHost && window.__aulHost.deliver([[1,{\"a\":1}]])"},
      {{{2, "\"x\""}, {1, "null"}, {2, "[1,2]"}},
       "window.__aulHost && window.__aulHost.deliver([[2,\"x\"],[1,null],[2,[1,2]]])"},
  };
  for (const auto& c : cases) EXPECT_EQ(deliver_script(c.batch), c.script);
}

}  // namespace
}  // namespace aul::platform::gtk
