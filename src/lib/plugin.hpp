#pragma once
// A host plug-in: its commands reach the host as "plugin:<name>|<command>",
// beside the program's own commands and outside their dispatcher.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/platform.hpp"

namespace aul {

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string name() const = 0;
  // False when the plug-in has no such command.
  virtual bool invoke(const std::string& command, const nlohmann::json& args,
                      std::shared_ptr<platform::Reply> reply) = 0;
  // Once, after the window has closed and before the process exits (which
  // runs no destructor): what must reach the disk gets there.
  virtual void shutdown() {}
};

}  // namespace aul
