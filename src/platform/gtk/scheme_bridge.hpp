#pragma once
// Custom URI schemes: turns WebKit's requests into SchemeRequest values and
// finishes them, on the main thread, whenever and wherever the handler answers.
#include <string>

#include <webkit2/webkit2.h>

#include "platform/platform.hpp"

namespace aul::platform::gtk {

struct UriParts {
  std::string path;  // still percent-encoded; "/" when the URI has none
  std::string query;  // without "?"
};

// Splits "<scheme>://<host>/<path>?<query>#<fragment>".
UriParts split_request_uri(const std::string& uri);

// The program's local files (downloads, media) are for the interface's own
// document only: their addresses start with a per-start key that only that
// document is given ("<scheme>://localhost/<key>/<path>"), since a picture
// another origin's frame asks for carries nothing else that tells it apart,
// and whatever names another origin is refused too.
struct LocalFiles {
  std::string origin;  // "<scheme>://<host>"
  std::string key;
};

// True when a request's headers name no origin but `origin`: its Origin, when
// sent, is that origin and its Referer, when sent, a page of it.
bool asked_by_origin(const SchemeRequest& request, const std::string& origin);

// The request's path without its leading "/<key>", or false (and the path
// untouched) when it does not start with the key. An empty key matches nothing.
bool take_file_key(SchemeRequest& request, const std::string& key);

// Null when the request may have a local file (its key then taken off the
// path), else why it may not, for the log: another origin asked, or the
// key was wrong, asked by the program's own page or by one that names no origin.
const char* local_file_refusal(SchemeRequest& request, const LocalFiles& files);

// Main thread. Keeps the request alive until the handler's responder is
// called (from any thread) or dropped (which ends the request with an error).
// With `local_files`, a request without the key or from another origin is
// refused (403) without reaching the handler, and answers allow the own
// origin alone to read them.
void handle_scheme_request(WebKitURISchemeRequest* request, const SchemeHandler& handler,
                           const LocalFiles* local_files = nullptr);

}  // namespace aul::platform::gtk
