#include "platform/gtk/main_thread.hpp"

#include <cstdio>
#include <exception>

#include <glib.h>

namespace aul::platform::gtk {

namespace {

gboolean run_posted(gpointer data) {
  guarded("posted task", [data] { (*static_cast<std::function<void()>*>(data))(); });
  return G_SOURCE_REMOVE;
}

void free_posted(gpointer data) {
  // The closure's captures (replies, requests) may have destructors of their own.
  guarded("posted task clean-up", [data] { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace

void post_to_main_thread(std::function<void()> fn) {
  auto* closure = new std::function<void()>(std::move(fn));
  GSource* source = g_idle_source_new();
  // Replies and scheme answers should not wait behind every idle handler.
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_posted, closure, free_posted);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

void log_callback_failure(const char* where, const char* what) noexcept {
  std::fprintf(stderr, "[host] %s failed: %s\n", where, what);
}

}  // namespace aul::platform::gtk
