/*
 * Carries answers and channel messages from the host to the page, and checks or repairs the text
 * that crosses between them. A ScriptReply takes one answer from whichever thread gives it first
 * and posts it to the main thread, where it is delivered if the asking document is still current.
 * Channel messages go through ChannelHub, which gathers them under a lock and sends them as one
 * script per flush. Both tie their work to a page number, so what belongs to an earlier page does
 * not reach the next. The remaining functions work on text or parsed JSON alone and keep no state.
 */
#include "platform/gtk/script_bridge.hpp"

#include "platform/gtk/compat.hpp"
#include "platform/gtk/gobject_ptr.hpp"
#include "lib/text.hpp"
#include "platform/gtk/main_thread.hpp"

namespace aul::platform::gtk {

namespace {

using SharedMessageReply = std::shared_ptr<WebKitScriptMessageReply>;

// What an answer needs on the main thread, the value made in the context the
// message came in. Members go in reverse order: the reply before its context,
// as WebKit lets them go.
struct ReplyTarget {
  std::shared_ptr<JSCContext> context;
  SharedMessageReply reply;
};

// Answers travel as JSON text and the page parses them: a string crosses to
// the web process far faster than the same value as an object graph.
void return_text(const ReplyTarget& target, const std::string& text) {
  JSCValue* value = jsc_value_new_string(target.context.get(), text.c_str());
  if (!value) {
    webkit_script_message_reply_return_error_message(target.reply.get(), "the host's answer could not be sent");
    return;
  }
  webkit_script_message_reply_return_value(target.reply.get(), value);
  g_object_unref(value);
}

class ScriptReply final : public Reply {
 public:
  // The document number is read now, when the message comes in, so that finish can later tell
  // whether the page has changed. Both arguments get a reference of their own, given back by the
  // deleters.
  ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context, std::shared_ptr<const DocumentCount> documents)
      : documents_(std::move(documents)), document_(documents_->current()) {
    webkit_script_message_reply_ref(reply);
    g_object_ref(context);
    target_ = ReplyTarget{std::shared_ptr<JSCContext>(context, [](JSCContext* c) { g_object_unref(c); }),
                          SharedMessageReply(reply, webkit_script_message_reply_unref)};
  }
  ScriptReply(const ScriptReply&) = delete;
  ScriptReply& operator=(const ScriptReply&) = delete;

  // Settles the call when nobody answered. After an earlier answer `target_` is empty and finish
  // does nothing.
  ~ScriptReply() override { finish([](const ReplyTarget& target) { reject_text(target, "no reply"); }); }

  void resolve_json(std::string json_text) override { resolve_text(std::move(json_text)); }

  void resolve_bytes(Bytes bytes) override {
    // Four characters for each three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8. Working it out
    // first spares encoding an answer that would be refused.
    const std::size_t encoded = (bytes.size() + 2) / 3 * 4;  // Base64, before it is made
    if (encoded > kMaxAnswerBytes) {
      reject(answer_too_large(encoded));
      return;
    }
    resolve_text(bytes_reply_json(bytes));
  }

  void reject(std::string message) override {
    finish([message = rejection_text(message)](const ReplyTarget& target) { reject_text(target, message); });
  }

 private:
  static void reject_text(const ReplyTarget& target, const std::string& text) {
    webkit_script_message_reply_return_error_message(target.reply.get(), text.c_str());
  }

  void resolve_text(std::string text) {
    if (text.size() > kMaxAnswerBytes) {
      reject(answer_too_large(text.size()));
      return;
    }
    finish([text = std::move(text)](const ReplyTarget& target) { return_text(target, text); });
  }

  // Takes the reply (the first answer wins) and answers on the main thread,
  // only while the document that asked is still the one shown; another one
  // gets no value, only a refusal, which WebKit drops.
  template <class Answer>
  void finish(Answer answer) {
    ReplyTarget target;
    {
      // The lock covers the swap alone; posting happens after it is released. A second caller
      // swaps out an empty target and returns below.
      std::lock_guard<std::mutex> lock(mutex_);
      std::swap(target, target_);
    }
    if (!target.reply) return;
    post_to_main_thread([target = std::move(target), documents = documents_, document = document_,
                         answer = std::move(answer)] {
      // Compared when the task runs, not when it is posted, because the page may change while it
      // waits in the queue.
      if (documents->current() != document) {
        reject_text(target, "the page that made this call has gone");
        return;
      }
      answer(target);
    });
  }

  // Must stay declared before `document_`: members are initialised in this order, and `document_`
  // is read through it.
  std::shared_ptr<const DocumentCount> documents_;
  const std::uint64_t document_;
  std::mutex mutex_;
  ReplyTarget target_;
};

// Keeps the page number it was opened under, so the hub can drop what it sends once that page has
// gone.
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

// Base64 text holds no quote, backslash or control character, so it can go between the quotes
// without escaping.
std::string bytes_reply_json(const Bytes& bytes) {
  gchar* text = g_base64_encode(bytes.data(), bytes.size());
  std::string json = std::string("{\"") + kBytesKey + "\":\"" + text + "\"}";
  g_free(text);
  return json;
}

// The result is passed on as a C string, which would end at the first NUL. Each NUL therefore
// becomes U+FFFD, three bytes in UTF-8, and the words after it are kept.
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

// Measures nesting in one pass, without recursion, and judges depth alone, not whether the JSON is
// valid. "[[1]]" reaches 2: it passes with a limit of 2 and fails with 1. Brackets inside strings
// do not count.
bool json_depth_within(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Steps over the escaped character, so that an escaped quote does not end the string.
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

namespace {

// The code unit of a "\uXXXX" escape starting at `at`, or -1.
int escaped_unit(std::string_view text, std::size_t at) {
  // An `at` beyond the end gives -1 as well, so a caller may look ahead without checking the
  // length. -1 lies in neither surrogate range.
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = g_ascii_xdigit_value(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

bool is_high_surrogate(int unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(int unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string with_lone_surrogates_replaced(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!in_string) {
      in_string = c == '"';
      out += c;
      continue;
    }
    if (c == '"') {
      in_string = false;
      out += c;
      continue;
    }
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const int unit = escaped_unit(text, i);
    if (is_high_surrogate(unit) && is_low_surrogate(escaped_unit(text, i + 6))) {
      out.append(text.substr(i, 12));
      // With the loop's own step this passes the 12 characters of the pair.
      i += 11;
    } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
      out += "\\uFFFD";
      i += 5;
    } else {
      out.append(text.substr(i, 2));  // any other escape, kept whole
      i += 1;
    }
  }
  return out;
}

// dump() quotes and escapes both strings, so they stay literals in the script. A property defined
// with a value alone can be neither reassigned nor redefined by the page.
std::string global_value_script(const std::string& name, const std::string& value) {
  return "Object.defineProperty(window, " + nlohmann::json(name).dump() + ", {value: " + nlohmann::json(value).dump() +
         "});";
}

std::string bridge_key_script(const std::string& key) { return global_value_script("__aulBridgeKey", key); }

bool carries_bridge_key(const nlohmann::json& message, const std::string& key) {
  if (key.empty() || !message.is_object()) return false;
  auto given = message.find("key");
  // The type is checked first because get_ref throws on a value that is not a string.
  if (given == message.end() || !given->is_string()) return false;
  const auto& text = given->get_ref<const std::string&>();
  if (text.size() != key.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < key.size(); ++i) diff |= static_cast<unsigned char>(text[i] ^ key[i]);
  return diff == 0;
}

std::shared_ptr<Reply> make_script_reply(WebKitScriptMessageReply* reply, JSCContext* context,
                                         std::shared_ptr<const DocumentCount> documents) {
  return std::make_shared<ScriptReply>(reply, context, std::move(documents));
}

// The ids 3 and 4 with messages {"a":1} and 2 give deliver([[3,{"a":1}],[4,2]]). Messages go in as
// they are, so each must already be JSON text. A page without `__aulHost` ignores the call.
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

// The new number cuts off the channels opened so far. `scheduled_` stays as it is, because a flush
// may still be queued and will serve the new page's messages too.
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
    // The first send since the last flush posts a new one; later sends just join the batch, so a
    // burst costs one script.
    schedule = !scheduled_;
    scheduled_ = true;
  }
  // The captured pointer keeps the hub alive until the flush has run.
  if (schedule) post_to_main_thread([hub = shared_from_this()] { hub->flush(); });
}

std::shared_ptr<Channel> ChannelHub::open(std::int64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::make_shared<HubChannel>(shared_from_this(), page_, id);
}

// Emptying the list and clearing the flag under one lock leaves no gap: a later send finds the
// flag down and posts its own flush.
ChannelBatch ChannelHub::take_pending() {
  ChannelBatch batch;
  std::lock_guard<std::mutex> lock(mutex_);
  batch.swap(pending_);
  scheduled_ = false;
  return batch;
}

void ChannelHub::flush() {
  const ChannelBatch batch = take_pending();
  // The batch is empty if forget_channels ran after the send. Without a view, the messages taken
  // are dropped, not put back.
  if (batch.empty() || !view_) return;
  compat::run_script(view_, deliver_script(batch).c_str());
}

std::optional<std::string> announcement_words(const nlohmann::json& args) {
  if (!args.is_object()) return std::nullopt;
  auto text = args.find("text");
  if (text == args.end() || !text->is_string()) return std::nullopt;
  const auto& words = text->get_ref<const std::string&>();
  // Counts bytes, not characters. Text of exactly the limit passes, and longer text is refused
  // whole, not cut.
  if (words.size() > kMaxAnnouncementBytes) return std::nullopt;
  return words;
}

}  // namespace aul::platform::gtk
