#pragma once
#include <filesystem>
#include <system_error>

#include "lib/result.hpp"

namespace aul::platform {

inline constexpr const char* kBundleIdentifier = "org.aulavera.app";

// $XDG_DATA_HOME/org.aulavera.app, else $HOME/.local/share/org.aulavera.app.
// Pure: the caller passes the two variables (null when unset).
Result<std::filesystem::path> app_data_dir_from(const char* xdg_data_home, const char* home);

// The same, from this process's environment. The folder is not created.
Result<std::filesystem::path> app_data_dir();

// Creates every missing folder of `dir` for this user alone (0700), whatever
// the umask, and narrows an existing `dir` of this user's that others can
// enter or read to 0700: what the program keeps is nobody else's to read.
std::error_code create_private_dirs(const std::filesystem::path& dir);

// Narrows an existing file of this user's that others can read to 0600.
// Nothing happens to a missing file or another user's.
void make_file_private(const std::filesystem::path& file);

}  // namespace aul::platform
