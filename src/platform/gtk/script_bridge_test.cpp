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

TEST(ScriptBridge, BytesTravelAsBase64InAMarkedObject) {
  struct Case {
    Bytes bytes;
    const char* json;
  };
  const Case cases[] = {
      {{}, "{\"__aulBytes\":\"\"}"},
      {{0, 1, 2, 127, 128, 254, 255}, "{\"__aulBytes\":\"AAECf4D+/w==\"}"},
  };
  for (const auto& c : cases) EXPECT_EQ(bytes_reply_json(c.bytes), c.json);
}

TEST(ScriptBridge, OnlyACallCarryingTheExactKeyPasses) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* message;
    bool passes;
  };
  const Case cases[] = {
      {R"({"cmd":"x","args":{},"key":"0123456789abcdef0123456789abcdef"})", true},
      {R"({"cmd":"x","args":{}})", false},
      {R"({"cmd":"x","key":""})", false},
      {R"({"cmd":"x","key":"0123456789abcdef0123456789abcdeF"})", false},
      {R"({"cmd":"x","key":"0123456789abcdef0123456789abcde"})", false},
      {R"({"cmd":"x","key":"0123456789abcdef0123456789abcdef0"})", false},
      {R"({"cmd":"x","key":["0123456789abcdef0123456789abcdef"]})", false},
      {R"(["0123456789abcdef0123456789abcdef"])", false},
  };
  for (const auto& c : cases) EXPECT_EQ(carries_bridge_key(nlohmann::json::parse(c.message), key), c.passes) << c.message;
  // No key at all (no random source) lets nothing through.
  EXPECT_FALSE(carries_bridge_key(nlohmann::json::parse(R"({"cmd":"x","key":""})"), ""));
}

}  // namespace
}  // namespace aul::platform::gtk
