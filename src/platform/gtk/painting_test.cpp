/*
 * Runs choose_painting on a table of made-up device folders and preset values, and compares the
 * variable it leaves with the expected one.
 */
#include "platform/gtk/painting.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <glib.h>
#include <gtest/gtest.h>

namespace aul::platform::gtk {
namespace {

namespace fs = std::filesystem;

TEST(Painting, CpuPaintingOnlyWithoutARenderNodeAndNeverOverAGivenValue) {
  const fs::path root = fs::path(testing::TempDir()) / "aul-painting-test";
  // With `folder` false the path does not exist at all, unlike an empty folder. No `preset` means
  // the variable starts unset, and no `expected` means it must stay so.
  struct Case {
    const char* name;
    bool folder;
    std::vector<std::string> devices;
    std::optional<std::string> preset;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"no folder", false, {}, std::nullopt, "1"},
      {"empty folder", true, {}, std::nullopt, "1"},
      {"display node only", true, {"card0"}, std::nullopt, "1"},
      {"render node", true, {"card0", "renderD128"}, std::nullopt, std::nullopt},
      {"set to 0 by the user", true, {}, "0", "0"},
      {"set to 1 by the user", true, {"renderD128"}, "1", "1"},
  };
  for (const auto& c : cases) {
    // Files and environment outlive a case: without this reset, a "renderD128" left behind would
    // be found by the next one.
    fs::remove_all(root);
    const fs::path dri = root / "dri";
    if (c.folder) fs::create_directories(dri);
    for (const auto& device : c.devices) std::ofstream(dri / device).put('\n');
    g_unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    if (c.preset) g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", c.preset->c_str(), TRUE);
    choose_painting(dri.string());
    const char* value = g_getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    EXPECT_EQ(value ? std::optional<std::string>(value) : std::nullopt, c.expected) << c.name;
  }
  // The environment belongs to the whole process, so later tests would see the value.
  g_unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
  fs::remove_all(root);
}

}  // namespace
}  // namespace aul::platform::gtk
