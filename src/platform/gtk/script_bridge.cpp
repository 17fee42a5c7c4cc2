#include "platform/gtk/script_bridge.hpp"

#include <optional>

#include "platform/gtk/compat.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "lib/text.hpp"
#include "platform/gtk/main_thread.hpp"

namespace aul::platform::gtk {

namespace {

// What an answer needs on the main thread; the last owner is a main-thread closure.
struct ReplyTarget {
  std::shared_ptr<WebKitScriptMessageReply> reply;
  std::shared_ptr<JSCContext> context;
};

// Answers travel as JSON text and the page parses them: a string crosses to
// the web process far faster than the same value as an object graph.
void return_value(const ReplyTarget& target, JSCValue* value) {
  if (!value) {
    webkit_script_message_reply_return_error_message(target.reply.get(), "the host's answer could not be sent");
    return;
  }
  webkit_script_message_reply_return_value(target.reply.get(), value);
  g_object_unref(value);
}

class ScriptReply final : public Reply {
 public:
  ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context) {
    webkit_script_message_reply_ref(reply);
    g_object_ref(context);
    target_ = ReplyTarget{std::shared_ptr<WebKitScriptMessageReply>(reply, webkit_script_message_reply_unref),
                          std::shared_ptr<JSCContext>(context, [](JSCContext* c) { g_object_unref(c); })};
  }
  ScriptReply(const ScriptReply&) = delete;
  ScriptReply& operator=(const ScriptReply&) = delete;

  ~ScriptReply() override {
    if (auto target = take()) {
      post_to_main_thread([target = std::move(*target)] {
        webkit_script_message_reply_return_error_message(target.reply.get(), "no reply");
      });
    }
  }

  void resolve_json(std::string json_text) override {
    if (auto target = take()) {
      post_to_main_thread([target = std::move(*target), json_text = std::move(json_text)] {
        return_value(target, jsc_value_new_string(target.context.get(), json_text.c_str()));
      });
    }
  }

  void resolve_bytes(Bytes bytes) override {
    if (auto target = take()) {
      post_to_main_thread([target = std::move(*target), bytes = std::move(bytes)] {
        return_value(target, jsc_value_new_string(target.context.get(), bytes_reply_json(bytes).c_str()));
      });
    }
  }

  void reject(std::string message) override {
    if (auto target = take()) {
      post_to_main_thread([target = std::move(*target), message = rejection_text(message)] {
        webkit_script_message_reply_return_error_message(target.reply.get(), message.c_str());
      });
    }
  }

 private:
  std::optional<ReplyTarget> take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<ReplyTarget> out = std::move(target_);
    target_.reset();
    return out;
  }

  std::mutex mutex_;
  std::optional<ReplyTarget> target_;
};

class HubChannel final : public Channel {
 public:
  HubChannel(std::shared_ptr<ChannelHub> hub, std::uint64_t page, std::int64_t id)
      : hub_(std::move(hub)), page_(page), id_(id) {}
  void send(std::string json_text) override { hub_->send(page_, id_, std::move(json_text)); }

 private:
  std::shared_ptr<ChannelHub> hub_;
  std::uint64_t page_;
  std::int64_t id_;
};

}  // namespace

std::string bytes_reply_json(const Bytes& bytes) {
  gchar* text = g_base64_encode(bytes.data(), bytes.size());
  std::string json = std::string("{\"") + kBytesKey + "\":\"" + text + "\"}";
  g_free(text);
  return json;
}

std::string rejection_text(const std::string& message) {
  std::string text = lossy_utf8(message);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\0') {
      out += "\xEF\xBF\xBD";
    } else {
      out += c;
    }
  }
  return out;
}

bool json_depth_within(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string bridge_key_script(const std::string& key) {
  return "Object.defineProperty(window, '__aulBridgeKey', {value: " + nlohmann::json(key).dump() + "});";
}

bool carries_bridge_key(const nlohmann::json& message, const std::string& key) {
  if (key.empty() || !message.is_object()) return false;
  auto given = message.find("key");
  if (given == message.end() || !given->is_string()) return false;
  const auto& text = given->get_ref<const std::string&>();
  if (text.size() != key.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < key.size(); ++i) diff |= static_cast<unsigned char>(text[i] ^ key[i]);
  return diff == 0;
}

std::shared_ptr<Reply> make_script_reply(WebKitScriptMessageReply* reply, JSCContext* context) {
  return std::make_shared<ScriptReply>(reply, context);
}

std::string deliver_script(const ChannelBatch& batch) {
  std::string script = "window.__aulHost && window.__aulHost.deliver([";
  bool first = true;
  for (const auto& [id, message] : batch) {
    if (!first) script += ',';
    first = false;
    script += '[';
    script += std::to_string(id);
    script += ',';
    script += message;
    script += ']';
  }
  script += "])";
  return script;
}

void ChannelHub::forget_channels() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++page_;
  pending_.clear();
}

void ChannelHub::send(std::uint64_t page, std::int64_t id, std::string json_text) {
  bool schedule = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (page != page_) return;
    pending_.emplace_back(id, std::move(json_text));
    schedule = !scheduled_;
    scheduled_ = true;
  }
  if (schedule) post_to_main_thread([hub = shared_from_this()] { hub->flush(); });
}

std::shared_ptr<Channel> ChannelHub::open(std::int64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::make_shared<HubChannel>(shared_from_this(), page_, id);
}

ChannelBatch ChannelHub::take_pending() {
  ChannelBatch batch;
  std::lock_guard<std::mutex> lock(mutex_);
  batch.swap(pending_);
  scheduled_ = false;
  return batch;
}

void ChannelHub::flush() {
  const ChannelBatch batch = take_pending();
  if (batch.empty() || !view_) return;
  compat::run_script(view_, deliver_script(batch).c_str());
}

std::optional<std::string> announcement_words(const nlohmann::json& args) {
  if (!args.is_object()) return std::nullopt;
  auto text = args.find("text");
  if (text == args.end() || !text->is_string()) return std::nullopt;
  const auto& words = text->get_ref<const std::string&>();
  if (words.size() > kMaxAnnouncementBytes) return std::nullopt;
  return words;
}

}  // namespace aul::platform::gtk
