#include "platform/gtk/allocator.hpp"

#include <glib.h>

namespace aul::platform::gtk {

namespace {
// Any value makes WebKit's allocator defer to the system's.
constexpr const char* kSystemAllocator = "Malloc";
}

void choose_allocator() { g_setenv(kSystemAllocator, "1", FALSE); }

}  // namespace aul::platform::gtk
