#pragma once
// The content-API relay: http_json (account calls, only under the API base)
// and fetch_url (any http or https address, 2xx only). Each call builds its
// own client and makes one request; nothing is kept between calls.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "commands/dispatcher.hpp"
#include "download/http_client.hpp"

namespace aul::download {

struct RelaySettings {
  std::string api_base;  // scheme and host, no trailing slash
  Millis connect_timeout{15000};
  Millis http_json_timeout{30000};
  Millis fetch_url_timeout{60000};
  // Account answers are a few KiB and the largest booklet document about
  // 100 KiB; a huge or endless answer must not grow memory without bound
  // (each byte is copied several times on its way to the page).
  std::size_t max_body = std::size_t{8} << 20;
};

// [status, body text] whatever the status.
Result<nlohmann::json> http_json(const RelaySettings& settings, const std::string& method, const std::string& url,
                                 const std::optional<std::string>& body, const std::optional<std::string>& bearer);
// The body text of a 2xx answer.
Result<std::string> fetch_url(const RelaySettings& settings, const std::string& url);

void add_network_commands(commands::CommandDispatcher& dispatcher, RelaySettings settings);
// With the build's API base.
void add_network_commands(commands::CommandDispatcher& dispatcher);

}  // namespace aul::download
