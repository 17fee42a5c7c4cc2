#pragma once
// Calls from the page and events back to it: a Reply bound to one script
// message, and the channel hub that batches events into one script per
// main-loop pass.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <webkit2/webkit2.h>

#include "platform/platform.hpp"

namespace aul::platform::gtk {

// Which document the view shows: a new one each time a page is committed or
// the page's process ends. Bumped on the main thread, read from any.
class DocumentCount {
 public:
  std::uint64_t current() const { return count_.load(); }
  void next() { ++count_; }

 private:
  std::atomic<std::uint64_t> count_{0};
};

// Created on the main thread for one message, which came in `context`, of the
// document `documents` shows now; answered from any thread, the answer
// reaching the page on the main thread, and only while that document is still
// shown. Dropped unanswered, it rejects.
std::shared_ptr<Reply> make_script_reply(WebKitScriptMessageReply* reply, JSCContext* context,
                                         std::shared_ptr<const DocumentCount> documents);

// A reply crosses from this process to the page as a plain value: typed
// arrays and ArrayBuffers arrive as ordinary objects (WebKitGTK 2.50), so
// bytes travel as {"__aulBytes": "<Base64>"} and the page's bridge turns them
// back into a Uint8Array.
inline constexpr const char* kBytesKey = "__aulBytes";
std::string bytes_reply_json(const Bytes& bytes);

// A rejection text as it may cross to the page: WebKit turns text that is not
// UTF-8 into no error at all (the page's promise would resolve), and a NUL
// would cut it. Both become U+FFFD.
std::string rejection_text(const std::string& message);

// Deepest nesting of a call the host parses; the page refuses deeper ones
// itself, this keeps a hostile page from reaching recursive code with them.
inline constexpr int kMaxCallDepth = 128;
// True when the JSON text nests arrays and objects no deeper than max_depth
// (brackets inside strings do not count).
bool json_depth_within(std::string_view text, int max_depth);

// The JSON text of a call with every lone surrogate escape (a "\uD83D" whose
// other half was cut off, as when a text is cut inside an emoji) turned into
// U+FFFD, as the page's own text encoder does: such a string is no Unicode,
// and the call would otherwise fail as a whole.
std::string with_lone_surrogates_replaced(std::string_view text);

// The per-start key that every call carries as {"key": ...}: a script that
// defines it, read-only, as window.__aulBridgeKey in the interface's own
// top-level document, and the check of a call (constant time; an empty key
// matches nothing).
std::string bridge_key_script(const std::string& key);
// Defines window[name] = value, read-only.
std::string global_value_script(const std::string& name, const std::string& value);
bool carries_bridge_key(const nlohmann::json& message, const std::string& key);

// A call the window answers itself: words a screen reader says at once, which
// the window presents as a notification (the web view tells screen readers
// nothing of a live region's change). Args {"text": "<at most 2000 bytes>"}.
inline constexpr const char* kAnnounceCommand = "window|announce";
inline constexpr std::size_t kMaxAnnouncementBytes = 2000;
// The words of an announce call's args, or nullopt when they are not as above.
std::optional<std::string> announcement_words(const nlohmann::json& args);

using ChannelBatch = std::vector<std::pair<std::int64_t, std::string>>;

// "window.__aulHost && window.__aulHost.deliver([[id, message], ...])"; the
// messages are JSON texts produced by the host.
std::string deliver_script(const ChannelBatch& batch);

// Owned jointly by the application and every channel it opened.
class ChannelHub : public std::enable_shared_from_this<ChannelHub> {
 public:
  // Main thread; nullptr when the view goes away (later events are dropped).
  void attach(WebKitWebView* view) { view_ = view; }

  // Main thread. The page went away: a page loaded anew numbers its channels
  // from 1 again, so the old page's channels must not reach it.
  void forget_channels();

  // Any thread.
  std::shared_ptr<Channel> open(std::int64_t id);
  void send(std::uint64_t page, std::int64_t id, std::string json_text);
  // The events waiting for the next flush, in order; they are no longer waiting.
  ChannelBatch take_pending();

 private:
  void flush();  // main thread

  std::mutex mutex_;
  std::uint64_t page_ = 0;  // bumped by forget_channels
  ChannelBatch pending_;
  bool scheduled_ = false;
  WebKitWebView* view_ = nullptr;  // main thread only
};

}  // namespace aul::platform::gtk
