#pragma once
// The narrow seam between the host and the window system. Everything the
// program needs from a webview framework is here; one backend (GTK 3 +
// WebKitGTK) implements it in platform/gtk. Services never see GTK types.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/result.hpp"

namespace aul::platform {

using Bytes = std::vector<std::uint8_t>;
using Headers = std::vector<std::pair<std::string, std::string>>;

// The largest answer a call sends to the page, as JSON text (bytes count as
// their Base64). The interface's largest are stored documents, which the
// content API's relay caps at 32 MiB; inside a row their quotes are escaped.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{64} << 20;
// The refusal of an answer of about `size` bytes, over that limit.
std::string answer_too_large(std::size_t size);

// Answers one call from the page. Any thread may answer; the backend finishes
// on the main thread. The first answer wins; a reply dropped unanswered
// rejects, so no promise in the page hangs.
class Reply {
 public:
  virtual ~Reply() = default;
  virtual void resolve_json(std::string json_text) = 0;
  virtual void resolve_bytes(Bytes bytes) = 0;
  virtual void reject(std::string message) = 0;
};

// Host-to-page event stream. Thread-safe; events keep their order and are
// delivered in batches, one per main-loop pass.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void send(std::string json_text) = 0;
};

// In the page a channel travels inside the arguments as {"__aulChannel": id}.
inline constexpr const char* kChannelKey = "__aulChannel";

using ChannelOpener = std::function<std::shared_ptr<Channel>(std::int64_t id)>;

// One call from the page: "name" and a JSON value of arguments.
struct Invocation {
  std::string command;
  nlohmann::json args;
  std::shared_ptr<Reply> reply;
  ChannelOpener open_channel;
};

using InvokeHandler = std::function<void(Invocation)>;

struct SchemeRequest {
  std::string uri;
  std::string path;  // still percent-encoded
  std::string query;
  Headers headers;

  // Case-insensitive; empty when absent.
  std::string header(const std::string& name) const;
};

struct SchemeResponse {
  int status = 200;
  Headers headers;  // Content-Type belongs here too
  Bytes body;
};

// May be called once, from any thread.
using SchemeResponder = std::function<void(SchemeResponse)>;
using SchemeHandler = std::function<void(SchemeRequest, SchemeResponder)>;

struct WindowConfig {
  std::string label;
  std::string url;  // relative to the interface's own origin
  std::string title;
  int width = 0;
  int height = 0;
  Bytes icon_rgba;  // square RGBA image, may be empty
};

struct LaunchOptions {
  // Only for the end-to-end harness: lets WebKitWebDriver take the view.
  bool automation = false;
};

// The window and its webview. Public methods are the contract; backends fill
// in the *_impl hooks. Register everything before run().
class Application {
 public:
  virtual ~Application() = default;

  void register_scheme(const std::string& name, SchemeHandler handler) {
    register_scheme_impl(name, std::move(handler));
  }
  // The interface's own origin: "<scheme>://localhost/". Only documents of
  // this origin may call the host.
  void set_own_origin(const std::string& scheme, SchemeHandler handler) {
    set_own_origin_impl(scheme, std::move(handler));
  }
  void set_invoke_handler(InvokeHandler handler) { set_invoke_handler_impl(std::move(handler)); }
  // An origin ("<scheme>://<host>[:<port>]") whose pages may be shown in
  // frames of the interface; no other origin is ever loaded in a frame, and the
  // top-level document never leaves the own origin. Frames never call the host.
  void allow_frame_origin(const std::string& origin) { allow_frame_origin_impl(origin); }
  // A small script run in the interface's own top-level document before its
  // own scripts; for values the page needs synchronously (never for logic).
  void add_document_start_script(const std::string& source) { add_document_start_script_impl(source); }
  // Runs on the main thread, later, never re-entrantly.
  void post(std::function<void()> fn) { post_impl(std::move(fn)); }
  // Creates the window, loads its url and runs the event loop until it closes.
  Status run(const WindowConfig& window, const LaunchOptions& options) {
    return run_impl(window, options);
  }

 protected:
  virtual void register_scheme_impl(const std::string& name, SchemeHandler handler) = 0;
  virtual void set_own_origin_impl(const std::string& scheme, SchemeHandler handler) = 0;
  virtual void set_invoke_handler_impl(InvokeHandler handler) = 0;
  virtual void allow_frame_origin_impl(const std::string& origin) = 0;
  virtual void add_document_start_script_impl(const std::string& source) = 0;
  virtual void post_impl(std::function<void()> fn) = 0;
  virtual Status run_impl(const WindowConfig& window, const LaunchOptions& options) = 0;
};

std::unique_ptr<Application> make_application();

// A plain message box with one button, before any window exists; returns when
// it is closed (at once without a display).
void show_message(const std::string& text);

// 32 hexadecimal digits from the system's random source; empty when it fails.
std::string random_token();

}  // namespace aul::platform
