/*
 * Runs the lock against real folders within one process, where two separate opens of a folder
 * exclude each other just as two processes do. Dir gives each test a temporary folder of its own
 * and removes it at the end. The expected states depend on when each InstanceLock is destroyed,
 * since that frees the folder.
 */
#include "platform/instance_lock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace aul::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

struct Dir {
  Dir() {
    // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change.
    std::string pattern = (fs::temp_directory_path() / "aul-lock-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Dir() { fs::remove_all(path); }
  fs::path path;
};

TEST(InstanceLock, OneHolderPerFolderUntilItGoes) {
  Dir tmp;
  const fs::path data = tmp.path / "org.aulavera.app";
  auto first = InstanceLock::acquire(data, milliseconds(0));
  EXPECT_EQ(first.state(), InstanceLock::State::Held);
  EXPECT_TRUE(fs::is_directory(data));
  // A second open of the folder is another holder, as in a second process.
  EXPECT_EQ(InstanceLock::acquire(data, milliseconds(100)).state(), InstanceLock::State::Taken);
  EXPECT_EQ(InstanceLock::acquire(tmp.path / "other", milliseconds(0)).state(), InstanceLock::State::Held);
  {
    // The lock follows the move: the folder is free once this block ends, although `first` still
    // exists.
    auto moved = std::move(first);
    EXPECT_EQ(InstanceLock::acquire(data, milliseconds(0)).state(), InstanceLock::State::Taken);
  }
  EXPECT_EQ(InstanceLock::acquire(data, milliseconds(0)).state(), InstanceLock::State::Held);
}

TEST(InstanceLock, AFolderThatCannotBeMadeIsNoLock) {
  Dir tmp;
  { std::ofstream(tmp.path / "file") << "x"; }
  // A regular file stands where a parent folder is needed, so the path can be neither made nor
  // opened.
  auto lock = InstanceLock::acquire(tmp.path / "file" / "sub", milliseconds(0));
  EXPECT_EQ(lock.state(), InstanceLock::State::Unavailable);
  EXPECT_FALSE(lock.reason().empty());
}

}  // namespace
}  // namespace aul::platform
