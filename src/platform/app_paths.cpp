#include "platform/app_paths.hpp"

#include <cstdlib>

namespace aul::platform {

Result<std::filesystem::path> app_data_dir_from(const char* xdg_data_home, const char* home) {
  // The XDG rules ignore relative values.
  if (xdg_data_home && *xdg_data_home && std::filesystem::path(xdg_data_home).is_absolute()) {
    return std::filesystem::path(xdg_data_home) / kBundleIdentifier;
  }
  if (home && *home && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / ".local" / "share" / kBundleIdentifier;
  }
  return Error{"no home directory: neither XDG_DATA_HOME nor HOME is an absolute path"};
}

Result<std::filesystem::path> app_data_dir() {
  return app_data_dir_from(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace aul::platform
