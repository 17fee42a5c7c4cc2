/*
 * Checks where the data folder lies for given environment values, and which permissions folders
 * and files end up with on disk. The first test passes the values as arguments and touches no
 * files; the second works in a temporary folder under a fixed umask, then restores the umask and
 * removes the folder.
 */
#include "platform/app_paths.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

namespace aul::platform {
namespace {

TEST(AppDataDir, FollowsTheXdgRules) {
  EXPECT_EQ(app_data_dir_from("/x/data", "/home/u").value(), "/x/data/org.aulavera.app");
  EXPECT_EQ(app_data_dir_from(nullptr, "/home/u").value(), "/home/u/.local/share/org.aulavera.app");
  // Empty counts as unset, and a relative value is ignored: both fall back to HOME.
  EXPECT_EQ(app_data_dir_from("", "/home/u").value(), "/home/u/.local/share/org.aulavera.app");
  EXPECT_EQ(app_data_dir_from("relative", "/home/u").value(), "/home/u/.local/share/org.aulavera.app");
  EXPECT_FALSE(app_data_dir_from(nullptr, nullptr).ok());
  EXPECT_FALSE(app_data_dir_from("rel", "also-rel").ok());
}

mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST(PrivateDirs, FoldersAndFilesAreThisUsersAloneAndOldOnesAreNarrowed) {
  namespace fs = std::filesystem;
  // The umask belongs to the whole process, so the old one is kept to be put back.
  const mode_t umask_before = ::umask(022);
  std::string pattern = (fs::temp_directory_path() / "aul-private-XXXXXX").string();
  // mkdtemp writes the final name into pattern and makes the folder 0700; it is widened next so
  // that the later check can tell an untouched root from a narrowed one.
  const fs::path root = ::mkdtemp(pattern.data());
  ::chmod(root.c_str(), 0755);

  // Made afresh: every missing level 0700 whatever the umask.
  const fs::path fresh = root / "share" / "org.aulavera.app";
  // An error_code is true when it holds an error, so false means success.
  EXPECT_FALSE(create_private_dirs(fresh));
  EXPECT_EQ(mode_of(root / "share"), 0700u);
  EXPECT_EQ(mode_of(fresh), 0700u);
  EXPECT_EQ(mode_of(root), 0755u);  // a folder above that was there is left as it was
  EXPECT_FALSE(create_private_dirs(fresh));  // again: nothing to do

  // An install from before: its folder is narrowed, its files too.
  const fs::path old = root / "old";
  fs::create_directories(old);
  ::chmod(old.c_str(), 0755);
  std::ofstream(old / "aulavera.db") << "x";
  ::chmod((old / "aulavera.db").c_str(), 0644);
  EXPECT_FALSE(create_private_dirs(old));
  make_file_private(old / "aulavera.db");
  make_file_private(old / "missing.db");
  EXPECT_EQ(mode_of(old), 0700u);
  EXPECT_EQ(mode_of(old / "aulavera.db"), 0600u);
  EXPECT_FALSE(fs::exists(old / "missing.db"));

  std::ofstream(root / "a-file") << "x";
  // Here mkdir reports that the name exists, and the closing check finds it is no folder. One
  // level below, mkdir itself fails because the parent is a file.
  EXPECT_TRUE(create_private_dirs(root / "a-file"));
  EXPECT_TRUE(create_private_dirs(root / "a-file" / "below"));

  ::umask(umask_before);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace aul::platform
