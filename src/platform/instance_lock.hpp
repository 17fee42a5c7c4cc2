#pragma once
// One running program per data folder: an exclusive lock on the folder
// itself, held for the life of the process (the system drops it when the
// process ends, even when it is killed). Two programs on one database would
// each see the other's lock as a broken database.
#include <chrono>
#include <filesystem>

#include "lib/result.hpp"

namespace aul::platform {

class InstanceLock {
 public:
  enum class State {
    Held,         // this process owns the folder
    Taken,        // another process owns it
    Unavailable,  // no lock could be tried (no folder, no lock support): go on unguarded
  };

  // Creates the folder when missing. A lock that another process holds is
  // waited for up to `wait`, so a restart right after a close succeeds.
  static InstanceLock acquire(const std::filesystem::path& dir, std::chrono::milliseconds wait);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&&) = delete;
  InstanceLock(const InstanceLock&) = delete;
  ~InstanceLock();

  State state() const { return state_; }
  const std::string& reason() const { return reason_; }  // why Unavailable

 private:
  InstanceLock(State state, int fd, std::string reason) : state_(state), fd_(fd), reason_(std::move(reason)) {}
  State state_;
  int fd_;
  std::string reason_;
};

// Told to the user by a second start on the same folder.
inline constexpr const char* kAlreadyRunningMessage =
    "Aulavera ya está abierto. Usa la ventana que ya tienes abierta.";

}  // namespace aul::platform
