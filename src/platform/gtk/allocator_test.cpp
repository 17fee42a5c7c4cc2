/*
 * Checks that choose_allocator sets the Malloc variable to 1 only when it is absent, keeping even
 * an empty preset.
 */
#include "platform/gtk/allocator.hpp"

#include <optional>
#include <string>

#include <glib.h>
#include <gtest/gtest.h>

namespace aul::platform::gtk {
namespace {

TEST(Allocator, SystemAllocatorUnlessTheVariableIsAlreadySet) {
  struct Case {
    std::optional<std::string> preset;
    std::string expected;
  };
  const Case cases[] = {{std::nullopt, "1"}, {"", ""}, {"yes", "yes"}};
  for (const auto& c : cases) {
    // The environment outlives each pass, so a value left by the previous case would count as
    // preset.
    g_unsetenv("Malloc");
    if (c.preset) g_setenv("Malloc", c.preset->c_str(), TRUE);
    choose_allocator();
    const char* value = g_getenv("Malloc");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value, c.expected);
  }
  g_unsetenv("Malloc");
}

}  // namespace
}  // namespace aul::platform::gtk
