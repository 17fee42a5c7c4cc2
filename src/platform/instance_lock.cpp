/*
 * Guards a folder with an exclusive flock on its own descriptor. acquire tries without blocking
 * until it gets the lock, meets an error or passes the deadline, and closes the descriptor unless
 * the lock is held. From then on the InstanceLock owns it, and destroying that object lets the
 * folder go.
 */
#include "platform/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/app_paths.hpp"

namespace aul::platform {

InstanceLock InstanceLock::acquire(const std::filesystem::path& dir, std::chrono::milliseconds wait) {
  create_private_dirs(dir);
  // The folder itself is locked: no file to create, so a full or read-only disk still works.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return InstanceLock(State::Unavailable, -1, std::generic_category().message(errno));
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(State::Held, fd, "");
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      ::close(fd);
      return InstanceLock(State::Unavailable, -1, std::generic_category().message(error));
    }
    // Checked after a try, so a wait of 0 still makes one attempt.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return InstanceLock(State::Taken, -1, "");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : state_(other.state_), fd_(other.fd_), reason_(std::move(other.reason_)) {
  // Otherwise both destructors would close the same number, the moved-from one dropping a lock
  // still in use.
  other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace aul::platform
