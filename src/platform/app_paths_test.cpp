#include "platform/app_paths.hpp"

#include <gtest/gtest.h>

namespace aul::platform {
namespace {

TEST(AppDataDir, FollowsTheXdgRules) {
  EXPECT_EQ(app_data_dir_from("/x/data", "/home/u").value(), "/x/data/org.aulavera.app");
  EXPECT_EQ(app_data_dir_from(nullptr, "/home/u").value(), "/home/u/.local/share/org.aulavera.app");
  EXPECT_EQ(app_data_dir_from("", "/home/u").value(), "/home/u/.local/share/org.aulavera.app");
  EXPECT_EQ(app_data_dir_from("relative", "/home/u").value(), "/home/u/.local/share/org.aulavera.app");
  EXPECT_FALSE(app_data_dir_from(nullptr, nullptr).ok());
  EXPECT_FALSE(app_data_dir_from("rel", "also-rel").ok());
}

}  // namespace
}  // namespace aul::platform
