#pragma once
// WebKitGTK and GTK version quirks, kept out of the backend.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "WebKitGTK 2.40 or newer is needed: calls from the page use message handlers with replies"
#endif

namespace aul::platform::gtk::compat {

// Script message handlers in the page's own world (no separate world name).
inline void register_reply_handler(WebKitUserContentManager* manager, const char* name) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, name, nullptr);
}

// evaluate_javascript replaced run_javascript in 2.40; we never need the result.
inline void run_script(WebKitWebView* view, const char* source) {
  webkit_web_view_evaluate_javascript(view, source, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Software rendering saves memory and start-up time under Xvfb; only test runs ask for it.
inline void use_software_rendering(WebKitSettings* settings) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace aul::platform::gtk::compat
