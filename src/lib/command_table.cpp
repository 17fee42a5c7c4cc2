/*
 * Creates the dispatcher, which takes over the context, and lets the file, secret, network and
 * download groups add their commands before anyone can use it through the shared pointer.
 */
#include "lib/command_table.hpp"

#include "commands/file_commands.hpp"
#include "commands/secret_commands.hpp"
#include "download/downloader.hpp"
#include "download/relay.hpp"

namespace aul {

std::shared_ptr<commands::CommandDispatcher> command_dispatcher(commands::CommandContext context) {
  auto dispatcher = std::make_shared<commands::CommandDispatcher>(std::move(context));
  commands::add_file_commands(*dispatcher);
  commands::add_secret_commands(*dispatcher);
  download::add_network_commands(*dispatcher);
  download::add_download_commands(*dispatcher);
  return dispatcher;
}

}  // namespace aul
