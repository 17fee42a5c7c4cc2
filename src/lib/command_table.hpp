#pragma once
#include <memory>

#include "commands/dispatcher.hpp"

namespace aul {

// The program's eight commands.
std::shared_ptr<commands::CommandDispatcher> command_dispatcher(commands::CommandContext context);

}  // namespace aul
