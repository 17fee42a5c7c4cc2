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

// Main thread. Keeps the request alive until the handler's responder is
// called (from any thread) or dropped (which ends the request with an error).
void handle_scheme_request(WebKitURISchemeRequest* request, const SchemeHandler& handler);

}  // namespace aul::platform::gtk
