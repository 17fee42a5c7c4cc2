/*
 * Performs HTTP requests for the page and turns each outcome into a value or an error text that
 * names the stage that failed. Both request functions go through one helper, which gathers the
 * body in memory while the client reports head and data. One function checks address, method and
 * token before sending and returns any status with its body; the other returns only the text of a
 * successful answer. The command handlers pass arguments in and hand the result to the completion.
 */
#include "download/relay.hpp"

#include "lib/build_settings.hpp"

namespace aul::download {

namespace {

// The body may be partial when the outcome is not ok, so callers look at the outcome first.
struct Fetched {
  HttpOutcome outcome;
  std::string body;
};

// Both the data callback and the result use the local fetched, which therefore has to live until
// perform returns. With stop_unless_success, a status such as 404 makes the head callback return
// false.
Fetched run(HttpClient& client, const HttpRequest& request, bool stop_unless_success) {
  Fetched fetched;
  HttpCallbacks callbacks;
  // A failing status of fetch_url is reported without reading its body.
  callbacks.on_head = [stop_unless_success](long status) {
    return !stop_unless_success || (status >= 200 && status <= 299);
  };
  callbacks.on_data = [&fetched](const char* data, std::size_t size) {
    fetched.body.append(data, size);
    return true;
  };
  fetched.outcome = client.perform(request, callbacks);
  return fetched;
}

}  // namespace

Result<nlohmann::json> http_json(const RelaySettings& settings, const std::string& method, const std::string& url,
                                 const std::optional<std::string>& body, const std::optional<std::string>& bearer) {
  // Byte-for-byte prefix: nothing is parsed or normalised before the check.
  const std::string prefix = settings.api_base + "/";
  // The slash in the prefix closes the host part: with a base ending in :80, an address at :800
  // would otherwise match. An address shorter than the prefix also compares unequal.
  if (url.compare(0, prefix.size(), prefix) != 0) return Error{"http_json: URL not allowed: " + url};

  auto client = HttpClient::create(settings.connect_timeout);
  if (!client) return Error{"http client error: " + client.error().message};

  const std::string upper = unicode_upper(method);
  // The check runs on the upper-cased text, so "get" is accepted and "delete" is reported as
  // DELETE.
  if (upper != "GET" && upper != "POST" && upper != "PATCH") return Error{"http_json: unsupported method " + upper};

  HttpRequest request;
  request.method = upper;
  request.url = url;
  request.total_timeout = settings.http_json_timeout;
  request.max_body = settings.max_body;
  // Presence decides, not content: an empty string still sends the content type and an empty body.
  if (body) {
    request.headers.push_back("Content-Type: application/json");
    request.body = *body;
  }
  if (bearer) {
    // A line break would end the header early and turn the rest of the token into further headers.
    // The error has the form of a network error although nothing was sent.
    if (bearer->find_first_of("\r\n") != std::string::npos || bearer->find('\0') != std::string::npos) {
      return Error{"network error calling " + url + ": invalid header value for Authorization"};
    }
    request.headers.push_back("Authorization: Bearer " + *bearer);
  }

  auto fetched = run(client.value(), request, false);
  const auto& outcome = fetched.outcome;
  if (!outcome.ok()) {
    if (!outcome.head_received) return Error{"network error calling " + url + ": " + outcome.description};
    return Error{"failed to read body of " + url + ": " + outcome.description};
  }
  // lossy_utf8 matters here because nlohmann::json throws by default when it serialises a string
  // that is not valid UTF-8.
  return nlohmann::json::array({static_cast<std::uint16_t>(outcome.status), lossy_utf8(fetched.body)});
}

Result<std::string> fetch_url(const RelaySettings& settings, const std::string& url) {
  auto client = HttpClient::create(settings.connect_timeout);
  if (!client) return Error{"http client error: " + client.error().message};

  HttpRequest request;
  request.url = url;
  request.total_timeout = settings.fetch_url_timeout;
  request.max_body = settings.max_body;
  auto fetched = run(client.value(), request, true);
  const auto& outcome = fetched.outcome;
  // This must come before the ok() test: the head callback stops on such a status, and the stopped
  // transfer could otherwise be reported as a body that failed to read.
  if (outcome.head_received && (outcome.status < 200 || outcome.status > 299)) {
    return Error{"HTTP " + status_text(outcome.status) + " fetching " + url};
  }
  if (!outcome.ok()) {
    if (!outcome.head_received) return Error{"network error fetching " + url + ": " + outcome.description};
    return Error{"failed to read body of " + url + ": " + outcome.description};
  }
  return lossy_utf8(fetched.body);
}

void add_network_commands(commands::CommandDispatcher& dispatcher, RelaySettings settings) {
  using commands::ArgType;
  using commands::Output;
  dispatcher.add({"http_json",
                  {{"method", ArgType::Text},
                   {"url", ArgType::Text},
                   {"body", ArgType::OptionalText},
                   {"bearer", ArgType::OptionalText}},
                  nullptr,
                  [settings](const commands::Args& args, const commands::CommandContext&, commands::Completion done) {
                    auto result = http_json(settings, args.text("method"), args.text("url"),
                                            args.optional_text("body"), args.optional_text("bearer"));
                    // Returning here keeps done from being called a second time below.
                    if (!result) return done(result.error());
                    done(Output{std::move(result.value())});
                  }});
  dispatcher.add({"fetch_url",
                  {{"url", ArgType::Text}},
                  nullptr,
                  [settings](const commands::Args& args, const commands::CommandContext&, commands::Completion done) {
                    auto result = fetch_url(settings, args.text("url"));
                    if (!result) return done(result.error());
                    // The text is wrapped as a JSON string, not parsed, even when it is itself
                    // JSON.
                    done(Output{nlohmann::json(std::move(result.value()))});
                  }});
}

void add_network_commands(commands::CommandDispatcher& dispatcher) {
  // Only the base is set; time-outs and the body limit keep their defaults.
  RelaySettings settings;
  settings.api_base = build_settings::kApiBaseUrl;
  add_network_commands(dispatcher, std::move(settings));
}

}  // namespace aul::download
