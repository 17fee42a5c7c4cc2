#include "platform/app_paths.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

namespace {

// Owned by this user and open to others beyond `keep`: narrowed to `keep`.
void narrow(const std::filesystem::path& p, mode_t keep) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0 || st.st_uid != ::geteuid()) return;
  if ((st.st_mode & 07777 & ~keep) != 0) ::chmod(p.c_str(), st.st_mode & keep);
}

}  // namespace

std::error_code create_private_dirs(const std::filesystem::path& dir) {
  std::filesystem::path made;
  for (const auto& part : dir) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0) {
      ::chmod(made.c_str(), 0700);  // the umask may have taken more away, never less
      continue;
    }
    if (errno == EEXIST) continue;
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS) {
      // A folder on the way that exists but may not be made again (a read-only parent).
      struct stat st {};
      if (::stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    }
    return std::error_code(error, std::generic_category());
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::error_code(errno, std::generic_category());
  if (!S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  narrow(dir, 0700);
  return {};
}

void make_file_private(const std::filesystem::path& file) { narrow(file, 0600); }

}  // namespace aul::platform
