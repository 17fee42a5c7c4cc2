/*
 * Checks how start-up ends for a factory that throws, one that returns an error and the built-in
 * one. The failing cases run in a child process, whose exit code and stderr are compared.
 */
#include "lib/app_context.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace aul {
namespace {

// Static, so each call gives the same object and it outlives the contexts that point to it.
const InterfaceAssets& no_assets() {
  static const InterfaceAssets assets(nullptr, 0, {});
  return assets;
}

Result<AppContext> throwing_factory(const InterfaceAssets&) { throw std::runtime_error("broken configuration"); }

Result<AppContext> failing_factory(const InterfaceAssets&) { return Error{"configuration: missing key"}; }

class StartupContextDeathTest : public ::testing::Test {
 protected:
  // The start-up thread makes the process multi-threaded: fork safely.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The exception's own text is lost on the way; the general message stands in for it.
TEST_F(StartupContextDeathTest, ACreationThatEndsAbnormallyExitsWith101) {
  EXPECT_EXIT(startup_context_or_exit(no_assets(), throwing_factory), ::testing::ExitedWithCode(101),
              "the generated application context failed during creation");
}

TEST_F(StartupContextDeathTest, ACreationErrorExitsWith101AndItsMessage) {
  EXPECT_EXIT(startup_context_or_exit(no_assets(), failing_factory), ::testing::ExitedWithCode(101),
              "configuration: missing key");
}

TEST(StartupContext, TheBuiltInContextIsCreatedOnItsThread) {
  const AppContext context = startup_context_or_exit(no_assets());
  // Compares addresses: the context must refer to the caller's assets, not to a copy.
  EXPECT_EQ(context.assets, &no_assets());
  EXPECT_EQ(context.package.product_name, "Aulavera");
  EXPECT_EQ(context.package.version, "1.1.1");
  EXPECT_EQ(context.window_icon_rgba.size(), 32u * 32u * 4u);
}

}  // namespace
}  // namespace aul
