/*
 * Sets the variable for CPU painting when it has no value yet and the device folder shows no
 * render node.
 */
#include "platform/gtk/painting.hpp"

#include <filesystem>
#include <system_error>

#include <glib.h>

namespace aul::platform::gtk {

namespace {
constexpr const char* kCpuPainting = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";
}

bool has_render_node(const std::string& dri_dir) {
  std::error_code error;
  // A folder that is missing or can't be read sets `error`, which counts as no node.
  for (std::filesystem::directory_iterator it(dri_dir, error), end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

void choose_painting(const std::string& dri_dir) {
  if (g_getenv(kCpuPainting) || has_render_node(dri_dir)) return;
  g_setenv(kCpuPainting, "1", FALSE);
}

}  // namespace aul::platform::gtk
