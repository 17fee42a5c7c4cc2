/*
 * Takes a WebKit scheme request through to one answer, finished on the main thread.
 * handle_scheme_request first wraps it in a PendingRequest, so a refusal, an exception or a
 * responder dropped unused still ends it. For local files the origin and then the key are checked
 * before the handler runs, and the handler sees the path with the key cut off. Answers may come
 * from several threads: the mutex in PendingRequest lets one of them take the request, and
 * post_to_main_thread carries it over.
 */
#include "platform/gtk/scheme_bridge.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include <libsoup/soup.h>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/main_thread.hpp"

namespace aul::platform::gtk {

namespace {

using SharedRequest = std::shared_ptr<WebKitURISchemeRequest>;

// The last owner is always a closure on the main thread, where the unref belongs.
SharedRequest share(WebKitURISchemeRequest* request) {
  // Our own reference, given back by the deleter, keeps the request alive after WebKit's callback
  // returns.
  g_object_ref(request);
  return SharedRequest(request, [](WebKitURISchemeRequest* r) { g_object_unref(r); });
}

void finish_with_error(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

void finish(WebKitURISchemeRequest* request, const SchemeResponse& answer) {
  // g_bytes_new copies the body, so the stream does not depend on `answer` living on.
  GBytesPtr bytes(g_bytes_new(answer.body.data(), answer.body.size()));
  auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
  // These headers replace all others, Content-Type included, so it must be among them.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  // The response takes ownership of `headers`, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Shared by every copy of one responder; the first answer takes the request.
class PendingRequest {
 public:
  explicit PendingRequest(WebKitURISchemeRequest* request) : request_(share(request)) {}
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;

  // Runs when the last copy of the responder goes. If an answer was given before, take() returns
  // null and nothing is posted.
  ~PendingRequest() {
    if (auto request = take()) {
      post_to_main_thread([request] { finish_with_error(request.get(), "the request was not answered"); });
    }
  }

  void answer(SchemeResponse response) {
    if (auto request = take()) {
      post_to_main_thread([request, response = std::move(response)] { finish(request.get(), response); });
    }
  }

 private:
  // Moving from a shared_ptr leaves it null, so one caller gets the request and later ones get
  // nothing.
  SharedRequest take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(request_);
  }

  std::mutex mutex_;
  SharedRequest request_;
};

Headers request_headers(WebKitURISchemeRequest* request) {
  Headers out;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  if (!headers) return out;
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, headers);
  const char* name = nullptr;
  const char* value = nullptr;
  while (soup_message_headers_iter_next(&iter, &name, &value)) out.emplace_back(name, value);
  return out;
}

}  // namespace

UriParts split_request_uri(const std::string& uri) {
  UriParts parts;
  auto start = uri.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  auto end = uri.find_first_of("?#", start);
  auto slash = uri.find('/', start);
  // A slash beyond `end` belongs to the query or fragment. Without either, `end` is npos, the
  // largest value, and the comparison still holds.
  if (slash != std::string::npos && slash < end) {
    parts.path = uri.substr(slash, end == std::string::npos ? std::string::npos : end - slash);
  } else {
    parts.path = "/";
  }
  // If "#" comes first, `end` stands on it, and a "?" inside the fragment starts no query.
  if (end != std::string::npos && uri[end] == '?') {
    auto hash = uri.find('#', end);
    parts.query = uri.substr(end + 1, hash == std::string::npos ? std::string::npos : hash - end - 1);
  }
  return parts;
}

bool asked_by_origin(const SchemeRequest& request, const std::string& origin) {
  const std::string from = request.header("Origin");
  const std::string referer = request.header("Referer");
  // The added "/" keeps a longer host name or a port from passing as a mere prefix match.
  return (from.empty() || from == origin) && (referer.empty() || referer.rfind(origin + "/", 0) == 0);
}

bool take_file_key(SchemeRequest& request, const std::string& key) {
  const std::string& path = request.path;
  // With a key of 32 characters the path needs at least 34, and its second slash must be at index
  // 33. This also keeps the indexes below in range.
  if (key.empty() || path.size() < key.size() + 2 || path[0] != '/' || path[key.size() + 1] != '/') return false;
  unsigned char diff = 0;
  // Goes through the whole key even after a difference, so the time taken does not show how much
  // of it matched.
  for (std::size_t i = 0; i < key.size(); ++i) diff |= static_cast<unsigned char>(path[i + 1] ^ key[i]);
  if (diff != 0) return false;
  // Leaves the second slash in place as the start of the new path.
  request.path.erase(0, key.size() + 1);
  return true;
}

const char* local_file_refusal(SchemeRequest& request, const LocalFiles& files) {
  // Comes before the key check, so another origin is refused even with the right key, and the path
  // keeps it.
  if (!asked_by_origin(request, files.origin)) return "asked by another origin";
  if (take_file_key(request, files.key)) return nullptr;
  return request.header("Origin").empty() && request.header("Referer").empty()
             ? "asked with a wrong key by a page that names no origin"
             : "the program's own page asked with a wrong key";
}

void handle_scheme_request(WebKitURISchemeRequest* request, const SchemeHandler& handler,
                           const LocalFiles* local_files) {
  auto pending = std::make_shared<PendingRequest>(request);
  SchemeRequest req;
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  req.uri = uri ? uri : "";
  // Our own split keeps the path exactly as written (WebKit's getter may normalise it).
  auto parts = split_request_uri(req.uri);
  req.path = std::move(parts.path);
  req.query = std::move(parts.query);
  req.headers = request_headers(request);
  if (const char* why = local_files ? local_file_refusal(req, *local_files) : nullptr) {
    // Without the address: it may have come from outside the program.
    std::fprintf(stderr, "[host] refused a local file: %s\n", why);
    SchemeResponse refused;
    refused.status = 403;
    pending->answer(std::move(refused));
    return;
  }
  try {
    // A copy, since the responder may be called after `local_files` has gone.
    const std::string only_origin = local_files ? local_files->origin : "";
    handler(std::move(req), [pending, only_origin](SchemeResponse response) {
      if (!only_origin.empty()) {
        for (auto& [name, value] : response.headers) {
          // Changes the header where the handler set it, but adds none where it did not.
          if (g_ascii_strcasecmp(name.c_str(), "Access-Control-Allow-Origin") == 0) value = only_origin;
        }
      }
      pending->answer(std::move(response));
    });
  } catch (const std::exception& e) {
    log_callback_failure("scheme handler", e.what());
    SchemeResponse failure;
    failure.status = 500;
    // Has no effect if the handler answered before it threw, since that answer has already taken
    // the request.
    pending->answer(std::move(failure));
  }
}

}  // namespace aul::platform::gtk
