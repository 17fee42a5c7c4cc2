#pragma once
#include <filesystem>

#include "lib/result.hpp"

namespace aul::platform {

inline constexpr const char* kBundleIdentifier = "org.aulavera.app";

// $XDG_DATA_HOME/org.aulavera.app, else $HOME/.local/share/org.aulavera.app.
// Pure: the caller passes the two variables (null when unset).
Result<std::filesystem::path> app_data_dir_from(const char* xdg_data_home, const char* home);

// The same, from this process's environment. The folder is not created.
Result<std::filesystem::path> app_data_dir();

}  // namespace aul::platform
