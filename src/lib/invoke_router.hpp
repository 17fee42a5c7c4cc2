#pragma once
// First stop of every call from the page: plug-in calls are checked against
// the capability, everything else goes to the command dispatcher.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "commands/dispatcher.hpp"
#include "lib/plugin.hpp"
#include "platform/platform.hpp"

namespace aul {

class InvokeRouter {
 public:
  InvokeRouter(std::shared_ptr<const commands::CommandDispatcher> dispatcher, std::set<std::string> granted)
      : dispatcher_(std::move(dispatcher)), granted_(std::move(granted)) {}

  void add_plugin(std::shared_ptr<Plugin> plugin);
  void route(const platform::Invocation& call) const;

 private:
  std::shared_ptr<const commands::CommandDispatcher> dispatcher_;
  std::set<std::string> granted_;
  std::map<std::string, std::shared_ptr<Plugin>> plugins_;
};

// The application-version query: "plugin:app|version".
std::shared_ptr<Plugin> make_app_plugin(std::string version);

}  // namespace aul
