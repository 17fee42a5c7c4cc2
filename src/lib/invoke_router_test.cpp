/*
 * Sends calls through a router with one dispatcher command and two plug-ins, and compares each
 * recorded answer as a string: "resolve:" or "reject:" and what was sent. One grant names a
 * command its plug-in does not have, so the two kinds of refusal can be told apart by their
 * messages.
 */
#include "lib/invoke_router.hpp"

#include <gtest/gtest.h>

#include "commands/test_support.hpp"

namespace aul {
namespace {

using nlohmann::json;
using test::RecordingReply;

// Knows only "load"; for "select" it returns false, which the router turns into "not found".
class EchoPlugin : public Plugin {
 public:
  std::string name() const override { return "sql"; }
  bool invoke(const std::string& command, const json&, std::shared_ptr<platform::Reply> reply) override {
    if (command != "load") return false;
    reply->resolve_json("\"loaded\"");
    return true;
  }
};

std::string route(const InvokeRouter& router, const std::string& name) {
  // The test keeps its own share of the reply, to read the answer after the router is done with
  // it.
  auto reply = std::make_shared<RecordingReply>();
  router.route({name, json::object(), reply, nullptr});
  return reply->wait();
}

TEST(InvokeRouter, PluginCallsNeedAGrantAndCommandsDoNot) {
  auto dispatcher = std::make_shared<commands::CommandDispatcher>(commands::CommandContext{});
  dispatcher->add({"get_app_data_dir", {}, [](const commands::Args&, const commands::CommandContext&) -> commands::CommandResult {
                     return commands::Output{json("/data")};
                   },
                   nullptr});
  InvokeRouter router(dispatcher, {"plugin:sql|load", "plugin:sql|select", "plugin:app|version"});
  router.add_plugin(std::make_shared<EchoPlugin>());
  router.add_plugin(make_app_plugin("1.1.1"));

  EXPECT_EQ(route(router, "plugin:sql|load"), "resolve:\"loaded\"");
  EXPECT_EQ(route(router, "plugin:app|version"), "resolve:\"1.1.1\"");
  EXPECT_EQ(route(router, "get_app_data_dir"), "resolve:\"/data\"");
  // No "fs" plug-in is registered either, but the grant is checked first and decides the message.
  EXPECT_EQ(route(router, "plugin:fs|read_file"), "reject:plugin:fs|read_file not allowed: not granted to window main");
  // Grants are per command: "sql" is registered and has two others granted, yet "drop" is refused.
  EXPECT_EQ(route(router, "plugin:sql|drop"), "reject:plugin:sql|drop not allowed: not granted to window main");
  EXPECT_EQ(route(router, "plugin:sql|select"), "reject:command plugin:sql|select not found");  // granted, not built
  EXPECT_EQ(route(router, "Get_app_data_dir"), "reject:command Get_app_data_dir not found");
  // A plug-in command never reaches the dispatcher, even when a command shares its name.
  EXPECT_EQ(route(router, "load"), "reject:command load not found");
}

}  // namespace
}  // namespace aul
