// The GTK 3 + WebKitGTK backend: one window, one web view, the schemes, the
// bridge to the page and the navigation policy. Everything here runs on the
// main thread except what post_to_main_thread brings back to it.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/close_on_signals.hpp"
#include "platform/gtk/compat.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/main_thread.hpp"
#include "platform/gtk/painting.hpp"
#include "platform/gtk/scheme_bridge.hpp"
#include "platform/gtk/script_bridge.hpp"
#include "platform/platform.hpp"
#include "platform/restart_guard.hpp"

namespace aul::platform {

namespace {

using gtk::guarded;

constexpr const char* kHandlerName = "aulavera";

bool starts_with(const char* text, const std::string& prefix) {
  return text && std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

bool env_is_one(const char* name) {
  const char* value = std::getenv(name);
  return value && std::strcmp(value, "1") == 0;
}

void trace_startup(const char* event) {
  std::fprintf(stderr, "aul-startup %s %lld\n", event, static_cast<long long>(g_get_real_time()));
  std::fflush(stderr);
}

struct SchemeEntry {
  std::string name;
  SchemeHandler handler;
  // The program's local files (downloads, media), for the interface's own
  // document only; null for the own origin's scheme.
  const gtk::LocalFiles* local_files = nullptr;
};

class GtkApplication final : public Application {
 protected:
  void register_scheme_impl(const std::string& name, SchemeHandler handler) override {
    schemes_.push_back({name, std::move(handler), &local_files_});
  }

  void set_own_origin_impl(const std::string& scheme, SchemeHandler handler) override {
    own_scheme_ = scheme;
    own_prefix_ = scheme + "://localhost/";
    local_files_.origin = scheme + "://localhost";
    schemes_.push_back({scheme, std::move(handler)});
  }

  void set_invoke_handler_impl(InvokeHandler handler) override { invoke_ = std::move(handler); }

  void allow_frame_origin_impl(const std::string& origin) override {
    if (origin.empty()) return;
    gtk::GCharPtr lower(g_ascii_strdown(origin.c_str(), -1));
    frame_prefixes_.push_back(std::string(lower.get()) + "/");
  }

  void add_document_start_script_impl(const std::string& source) override { start_scripts_.push_back(source); }

  void post_impl(std::function<void()> fn) override { gtk::post_to_main_thread(std::move(fn)); }

  Status run_impl(const WindowConfig& window, const LaunchOptions& options) override;

 private:
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                    gpointer data);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data);
  static WebKitWebView* on_automation_create_web_view(WebKitAutomationSession*, gpointer data);
  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data);
  static void on_after_paint(GdkFrameClock* clock, gpointer data);
  static void on_destroy(GtkWidget*, gpointer data);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data);

  void handle_message(JSCValue* value, WebKitScriptMessageReply* reply);
  bool is_frame_origin(const char* uri) const;
  GtkWidget* create_window(const WindowConfig& config);
  void show_restart_message();
  void announce(const std::string& text);

  std::string own_scheme_;
  std::string own_prefix_;
  gtk::LocalFiles local_files_;  // its key is drawn in run_impl
  std::vector<std::string> frame_prefixes_;
  std::string bridge_key_;
  std::list<SchemeEntry> schemes_;  // stable addresses: WebKit holds pointers to entries
  InvokeHandler invoke_;
  std::vector<std::string> start_scripts_;
  std::shared_ptr<gtk::ChannelHub> channels_ = std::make_shared<gtk::ChannelHub>();
  std::shared_ptr<gtk::DocumentCount> documents_ = std::make_shared<gtk::DocumentCount>();
  WebKitWebView* view_ = nullptr;  // owned by the window
  GtkWidget* window_ = nullptr;
  std::array<GtkWidget*, 4> announcers_{};  // owned by the window; see announce()
  std::size_t next_announcer_ = 0;
  // Kept until the process ends: a signal must never cut the close short.
  std::unique_ptr<gtk::CloseOnSignals> close_on_signals_;
  std::string start_uri_;
  // Three deaths in two minutes: the page would most likely die again.
  RestartGuard restart_guard_{3, std::chrono::minutes(2)};
  std::unique_ptr<ReturnAfterDeath> return_after_death_;  // made with start_uri_
  gtk::GObjectPtr<WebKitWebView> retired_view_;  // kept alive once taken out of the window
  bool trace_ = false;
  gulong paint_handler_ = 0;
};

void GtkApplication::on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* entry = static_cast<SchemeEntry*>(data);
  guarded("scheme request", [&] {
    gtk::handle_scheme_request(request, entry->handler, entry->local_files);
  });
}

gboolean GtkApplication::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                           WebKitScriptMessageReply* reply, gpointer data) {
  guarded("script message", [&] { static_cast<GtkApplication*>(data)->handle_message(value, reply); });
  return TRUE;
}

void GtkApplication::handle_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  auto answer = gtk::make_script_reply(reply, jsc_value_get_context(value), documents_);
  // Only the interface's own document may call the host: the page could have
  // been sent elsewhere despite the navigation policy (a crash page).
  if (!starts_with(webkit_web_view_get_uri(view_), own_prefix_)) {
    answer->reject("calls are accepted only from the interface's own origin");
    return;
  }
  gtk::GCharPtr text(jsc_value_to_json(value, 0));
  if (text && !gtk::json_depth_within(text.get(), gtk::kMaxCallDepth)) {
    answer->reject("invalid call: arguments nested deeper than " + std::to_string(gtk::kMaxCallDepth) + " levels");
    return;
  }
  auto message = nlohmann::json::parse(text ? gtk::with_lone_surrogates_replaced(text.get()) : "", nullptr, false);
  if (message.is_discarded()) {
    answer->reject("invalid call: its arguments cannot be read as JSON");
    return;
  }
  // WebKit hands over messages from frames too, with nothing to tell them
  // apart; only the top-level document knows the key.
  if (!message.is_object() || !gtk::carries_bridge_key(message, bridge_key_)) {
    answer->reject("calls are accepted only from the interface's own document");
    return;
  }
  if (!message.contains("cmd") || !message["cmd"].is_string()) {
    answer->reject("invalid call: expected {cmd, args}");
    return;
  }
  Invocation call;
  call.command = message["cmd"].get<std::string>();
  auto args = message.find("args");
  call.args = args == message.end() || args->is_null() ? nlohmann::json::object() : *args;
  // Only the window can present these words: the call never reaches the commands.
  if (call.command == gtk::kAnnounceCommand) {
    auto words = gtk::announcement_words(call.args);
    if (!words) {
      answer->reject("invalid call: expected {text} of at most " + std::to_string(gtk::kMaxAnnouncementBytes) + " bytes");
      return;
    }
    announce(*words);
    answer->resolve_json("null");
    return;
  }
  call.reply = answer;
  call.open_channel = [hub = channels_](std::int64_t id) { return hub->open(id); };
  if (!invoke_) {
    answer->reject("command " + call.command + " not found");
    return;
  }
  try {
    invoke_(std::move(call));
  } catch (const std::exception& e) {
    answer->reject(e.what());
  }
}

bool GtkApplication::is_frame_origin(const char* uri) const {
  for (const auto& prefix : frame_prefixes_) {
    if (starts_with(uri, prefix)) return true;
  }
  return false;
}

// Navigation decisions do not say which frame they are for, so a navigation
// to the own origin or a frame origin is let through and the response decides:
// the top-level document only from the own origin, frames only from a frame
// origin. New windows are never opened.
gboolean GtkApplication::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                          WebKitPolicyDecisionType type, gpointer data) {
  gboolean handled = FALSE;
  guarded("navigation policy", [&] {
    auto* self = static_cast<GtkApplication*>(data);
    bool allowed = true;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      allowed = false;
    } else if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      auto* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      allowed = starts_with(uri, self->own_prefix_) || self->is_frame_origin(uri);
    } else if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
      const bool top = webkit_response_policy_decision_is_main_frame_main_resource(response);
      allowed = top ? starts_with(uri, self->own_prefix_) : self->is_frame_origin(uri);
    }
    if (!allowed) {
      webkit_policy_decision_ignore(decision);
      handled = TRUE;
      // Without the address: it came from outside the program.
      std::fprintf(stderr, "[host] refused %s\n",
                   type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? "a new window" : "a load from another origin");
    }
  });
  return handled;
}

GtkWidget* GtkApplication::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// Keys pressed while a frame has the keyboard go to that frame's document
// only; the interface still has to hear Escape to close what shows the frame.
// The key itself goes on to the page as usual, and first: a frame torn down
// while its key is still on the way can take the page's web process down.
gboolean GtkApplication::on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  auto* self = static_cast<GtkApplication*>(data);
  gtk::post_to_main_thread([self] {
    guarded("escape key", [&] {
      if (self->view_ == nullptr || !starts_with(webkit_web_view_get_uri(self->view_), self->own_prefix_)) return;
      gtk::compat::run_script(self->view_, "dispatchEvent(new Event('aul:escape-key'))");
    });
  });
  return FALSE;
}

void GtkApplication::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  guarded("automation start", [&] {
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, g_get_prgname());
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_web_view), data);
  });
}

WebKitWebView* GtkApplication::on_automation_create_web_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<GtkApplication*>(data)->view_;
}

// A committed load is another document: what the one before asked for is
// neither answered nor sent to it, since the new one numbers its calls and
// channels afresh.
void GtkApplication::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  guarded("load change", [&] {
    auto* self = static_cast<GtkApplication*>(data);
    if (event == WEBKIT_LOAD_COMMITTED) {
      self->documents_->next();
      self->channels_->forget_channels();
    }
    if (!self->trace_) return;
    if (event == WEBKIT_LOAD_COMMITTED) trace_startup("load-committed");
    if (event != WEBKIT_LOAD_FINISHED || self->paint_handler_ != 0) return;
    trace_startup("load-finished");
    GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(self->view_));
    GdkFrameClock* clock = gtk_widget_get_frame_clock(toplevel);
    if (!clock) return;
    self->paint_handler_ = g_signal_connect(clock, "after-paint", G_CALLBACK(on_after_paint), self);
    gtk_widget_queue_draw(toplevel);
  });
}

void GtkApplication::on_after_paint(GdkFrameClock* clock, gpointer data) {
  auto* self = static_cast<GtkApplication*>(data);
  trace_startup("first-paint-after-load");
  g_signal_handler_disconnect(clock, self->paint_handler_);
}

void GtkApplication::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<GtkApplication*>(data);
  self->channels_->attach(nullptr);
  self->view_ = nullptr;
  self->window_ = nullptr;
  gtk_main_quit();
}

const char* termination_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "was ended on request";
  }
  return "ended";
}

// The database and the downloads live in this process, so loading the
// interface again loses nothing but the screen it showed.
void GtkApplication::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason,
                                               gpointer data) {
  guarded("web process end", [&] {
    auto* self = static_cast<GtkApplication*>(data);
    self->documents_->next();
    self->channels_->forget_channels();
    if (self->restart_guard_.allow_restart(std::chrono::steady_clock::now())) {
      // Only the fragment of the old address is kept, on the start address: the
      // reload stays on the own origin whatever the page had done to it.
      const char* shown = webkit_web_view_get_uri(self->view_);
      const std::string address =
          self->return_after_death_->address_after(shown ? shown : "", std::chrono::steady_clock::now());
      std::fprintf(stderr, "[host] the page's web process %s; loading the interface again%s\n", termination_text(reason),
                   screen_of(address, self->own_prefix_).empty() ? "" : " at the screen it showed");
      webkit_web_view_load_uri(self->view_, address.c_str());
      return;
    }
    std::fprintf(stderr, "[host] the page's web process %s again; showing the restart message\n",
                 termination_text(reason));
    self->show_restart_message();
  });
}

// Screen readers present a notification that shows; the web view's live
// regions reach none of them (WebKitGTK sends no event when their text
// changes). The labels are mapped but fully transparent: the page shows the
// same words itself. Hidden and shown again, a label is a new notification
// each time. Each announcement takes the next of a few labels: a screen
// reader reads the words of a label when it comes to its event, often after
// the next announcement has been given, so with one label the first words
// were lost and the second said twice.
void GtkApplication::announce(const std::string& text) {
  GtkWidget* label = announcers_[next_announcer_];
  if (label == nullptr) return;
  next_announcer_ = (next_announcer_ + 1) % announcers_.size();
  gtk_widget_hide(label);
  if (text.empty()) return;
  gtk_label_set_text(GTK_LABEL(label), text.c_str());
  gtk_widget_show(label);
}

void GtkApplication::show_restart_message() {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  if (!GTK_IS_WINDOW(toplevel)) return;
  channels_->attach(nullptr);
  retired_view_ = gtk::retain(view_);
  gtk_container_remove(GTK_CONTAINER(gtk_widget_get_parent(GTK_WIDGET(view_))), GTK_WIDGET(view_));
  gtk_container_remove(GTK_CONTAINER(toplevel), gtk_bin_get_child(GTK_BIN(toplevel)));
  announcers_.fill(nullptr);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
  gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(box, GTK_ALIGN_CENTER);
  gtk_widget_set_margin_start(box, 32);
  gtk_widget_set_margin_end(box, 32);
  GtkWidget* title = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(title), "<span size=\"x-large\" weight=\"bold\">No se pudo mostrar la ventana de Aulavera</span>");
  gtk_label_set_line_wrap(GTK_LABEL(title), TRUE);
  atk_object_set_role(gtk_widget_get_accessible(title), ATK_ROLE_HEADING);
  GtkWidget* text = gtk_label_new(nullptr);
  gtk_label_set_markup(GTK_LABEL(text),
                       "<span size=\"large\">La ventana dejó de funcionar varias veces seguidas. Tus descargas y tus "
                       "avances están guardados en este equipo.\n"
                       "Cierra Aulavera y vuelve a abrirlo. Si vuelve a pasar, reinicia el equipo.</span>");
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(text), 60);
  gtk_label_set_justify(GTK_LABEL(text), GTK_JUSTIFY_CENTER);
  GtkWidget* close = gtk_button_new_with_label("Cerrar Aulavera");
  gtk_widget_set_halign(close, GTK_ALIGN_CENTER);
  g_signal_connect_swapped(close, "clicked", G_CALLBACK(gtk_widget_destroy), toplevel);
  gtk_box_pack_start(GTK_BOX(box), title, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), text, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), close, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(toplevel), box);
  gtk_widget_show_all(box);
  gtk_widget_grab_focus(close);
  // The ring shows from the start, not only after a first key press.
  gtk_window_set_focus_visible(GTK_WINDOW(toplevel), TRUE);
}

GtkWidget* GtkApplication::create_window(const WindowConfig& config) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), config.title.c_str());
  gtk_window_set_role(GTK_WINDOW(window), config.label.c_str());
  if (config.width > 0 && config.height > 0) gtk_window_set_default_size(GTK_WINDOW(window), config.width, config.height);
  const auto side = static_cast<int>(std::lround(std::sqrt(config.icon_rgba.size() / 4.0)));
  if (side > 0 && static_cast<std::size_t>(side) * side * 4 == config.icon_rgba.size()) {
    gtk::GBytesPtr bytes(g_bytes_new(config.icon_rgba.data(), config.icon_rgba.size()));
    auto icon = gtk::adopt(gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, side, side, side * 4));
    gtk_window_set_icon(GTK_WINDOW(window), icon.get());
  }
  return window;
}

Status GtkApplication::run_impl(const WindowConfig& window, const LaunchOptions& options) {
  if (own_scheme_.empty()) return Error{"no own origin was set"};
  trace_ = env_is_one("AUL_TRACE_STARTUP");
  if (trace_) trace_startup("host-started");
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open the display"};
  if (trace_) trace_startup("gtk-ready");
  // The same close as the window's close button: destroying the window quits
  // the loop, and the web context goes away with it.
  close_on_signals_ = std::make_unique<gtk::CloseOnSignals>([this] {
    if (window_) gtk_widget_destroy(window_);
  });

  auto context = gtk::adopt(webkit_web_context_new());
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
  for (auto& entry : schemes_) {
    webkit_web_context_register_uri_scheme(context.get(), entry.name.c_str(), on_scheme_request, &entry, nullptr);
    // Secure and CORS-enabled, or module scripts and fetch between our schemes are refused.
    webkit_security_manager_register_uri_scheme_as_secure(security, entry.name.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, entry.name.c_str());
  }
  if (options.automation) {
    webkit_web_context_set_automation_allowed(context.get(), TRUE);
    g_signal_connect(context.get(), "automation-started", G_CALLBACK(on_automation_started), this);
  }

  auto content = gtk::adopt(webkit_user_content_manager_new());
  g_signal_connect(content.get(), (std::string("script-message-with-reply-received::") + kHandlerName).c_str(),
                   G_CALLBACK(on_script_message), this);
  gtk::compat::register_reply_handler(content.get(), kHandlerName);
  bridge_key_ = random_token();
  if (bridge_key_.empty()) return Error{"no random source for the bridge key"};
  local_files_.key = random_token();
  if (local_files_.key.empty()) return Error{"no random source for the local files' key"};
  start_scripts_.insert(start_scripts_.begin(), gtk::bridge_key_script(bridge_key_) +
                                                    gtk::global_value_script("__aulFileKey", local_files_.key));
  // Only the own origin's top-level document gets them, the key above first.
  const std::string own_pattern = own_prefix_ + "*";
  const char* own_only[] = {own_pattern.c_str(), nullptr};
  for (const auto& source : start_scripts_) {
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, own_only, nullptr);
    webkit_user_content_manager_add_script(content.get(), script);
    webkit_user_script_unref(script);
  }

  auto settings = gtk::adopt(webkit_settings_new());
  if (env_is_one("AUL_SOFTWARE_RENDERING")) gtk::compat::use_software_rendering(settings.get());
  // The page's own start-up marks arrive as console lines.
  if (trace_) webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), TRUE);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "user-content-manager",
                                       content.get(), "settings", settings.get(), "is-controlled-by-automation",
                                       options.automation ? TRUE : FALSE, nullptr));
  channels_->attach(view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "key-press-event", G_CALLBACK(on_key_press), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);

  GtkWidget* toplevel = create_window(window);
  window_ = toplevel;
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view_));
  for (auto& label : announcers_) {
    label = gtk_label_new(nullptr);
    atk_object_set_role(gtk_widget_get_accessible(label), ATK_ROLE_NOTIFICATION);
    gtk_widget_set_opacity(label, 0.0);
    gtk_widget_set_halign(label, GTK_ALIGN_START);
    gtk_widget_set_valign(label, GTK_ALIGN_START);
    gtk_widget_set_no_show_all(label, TRUE);
    gtk_overlay_add_overlay(GTK_OVERLAY(overlay), label);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(overlay), label, TRUE);
  }
  gtk_container_add(GTK_CONTAINER(toplevel), overlay);
  g_signal_connect(toplevel, "destroy", G_CALLBACK(on_destroy), this);
  // "aul-trace" switches the page's start-up marks on.
  start_uri_ = own_prefix_ + window.url + (trace_ ? "?aul-trace" : "");
  return_after_death_ = std::make_unique<ReturnAfterDeath>(start_uri_, own_prefix_, std::chrono::minutes(2));
  webkit_web_view_load_uri(view_, start_uri_.c_str());
  gtk_widget_show_all(toplevel);
  if (trace_) trace_startup("window-shown");
  gtk_widget_grab_focus(GTK_WIDGET(view_));

  gtk_main();
  if (retired_view_) gtk_widget_destroy(GTK_WIDGET(retired_view_.get()));
  return ok_status();
}

}  // namespace

std::unique_ptr<Application> make_application() {
  // Before any thread starts and before WebKit starts its processes, which inherit the choice.
  gtk::choose_painting("/dev/dri");
  gtk::keep_close_signals_from_children();
  return std::make_unique<GtkApplication>();
}

}  // namespace aul::platform
