#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lib/app_config.hpp"
#include "lib/interface_assets.hpp"

namespace aul {

struct PackageInfo {
  std::string product_name;
  std::string version;
  std::string description;
  std::string package_name;
};

// Everything the window needs that is fixed at build time.
struct AppContext {
  AppConfig config;
  const InterfaceAssets* assets = nullptr;
  std::vector<std::uint8_t> window_icon_rgba;  // 32 x 32
  PackageInfo package;
};

Result<AppContext> create_generated_context(const InterfaceAssets& assets);

using ContextFactory = Result<AppContext> (*)(const InterfaceAssets&);

// Runs the factory on a thread with an 8 MiB stack and waits for it.
Result<AppContext> create_context_on_startup_thread(const InterfaceAssets& assets,
                                                    ContextFactory factory = create_generated_context);

// Start-up's step: the context, or its message on stderr and exit code 101.
AppContext startup_context_or_exit(const InterfaceAssets& assets, ContextFactory factory = create_generated_context);

// Every start-up failure ends here: the message on stderr, exit code 101.
[[noreturn]] void exit_startup_failure(const std::string& message);

}  // namespace aul
