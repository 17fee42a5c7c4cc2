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

// Runs create_generated_context on a thread with an 8 MiB stack and waits for it.
Result<AppContext> create_context_on_startup_thread(const InterfaceAssets& assets);

}  // namespace aul
