/*
 * Sends each call to a plug-in or to the command dispatcher, depending on the "plugin:" prefix. A
 * plug-in call must be granted, by its full name, before a plug-in is looked up. Calls that nobody
 * takes share the rejection at the end.
 */
#include "lib/invoke_router.hpp"

namespace aul {

void InvokeRouter::add_plugin(std::shared_ptr<Plugin> plugin) {
  auto name = plugin->name();
  // A later plug-in of the same name replaces the earlier one.
  plugins_[name] = std::move(plugin);
}

void InvokeRouter::route(const platform::Invocation& call) const {
  static const std::string kPrefix = "plugin:";
  if (call.command.compare(0, kPrefix.size(), kPrefix) == 0) {
    if (!granted_.count(call.command)) {
      call.reply->reject(call.command + " not allowed: not granted to window main");
      return;
    }
    auto bar = call.command.find('|');
    // In "plugin:sql|load" the bar is at 10 and the prefix is 7 long, so 3 characters are taken:
    // "sql".
    auto name = call.command.substr(kPrefix.size(), bar == std::string::npos ? std::string::npos : bar - kPrefix.size());
    auto plugin = plugins_.find(name);
    if (bar != std::string::npos && plugin != plugins_.end() &&
        plugin->second->invoke(call.command.substr(bar + 1), call.args, call.reply)) {
      return;
    }
  } else if (dispatcher_ && dispatcher_->dispatch(call)) {
    return;
  }
  call.reply->reject("command " + call.command + " not found");
}

namespace {

class AppPlugin : public Plugin {
 public:
  explicit AppPlugin(std::string version) : version_(std::move(version)) {}
  std::string name() const override { return "app"; }
  bool invoke(const std::string& command, const nlohmann::json&, std::shared_ptr<platform::Reply> reply) override {
    if (command != "version") return false;
    // dump() adds the JSON quotes and escapes the page's parser needs.
    reply->resolve_json(nlohmann::json(version_).dump());
    return true;
  }

 private:
  std::string version_;
};

}  // namespace

std::shared_ptr<Plugin> make_app_plugin(std::string version) { return std::make_shared<AppPlugin>(std::move(version)); }

}  // namespace aul
