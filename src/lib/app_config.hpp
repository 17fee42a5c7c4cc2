#pragma once
// The application configuration and the capability of window "main", fixed
// at build time: config/*.json are built into the program.
#include <set>
#include <string>
#include <vector>

#include "lib/result.hpp"
#include "platform/platform.hpp"

namespace aul {

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::string description;
  std::string package_name;
  std::string own_scheme;  // the interface's origin is <own_scheme>://localhost
  platform::WindowConfig window;
  std::string content_security_policy;  // one line, directives joined by "; "
  std::vector<std::string> asset_folders;
  std::set<std::string> granted;  // plug-in commands the interface may call
  std::string api_base_url;
  std::string media_base_url;
  std::string portal_base_url;  // the online book portal: its pages are the only ones shown in frames
};

// "https://host:port/path" -> "https://host:port"; empty when not a URL.
std::string origin_of(const std::string& url);

// The policy's "{mediaEndpoint}" source becomes the loopback media endpoint's
// origin, known only once it listens; without an endpoint the source is dropped.
std::string with_media_endpoint(const std::string& policy, const std::string& endpoint_origin);

Result<AppConfig> parse_app_config(const std::string& app_json, const std::string& capability_json,
                                   const std::string& api_base_url, const std::string& media_base_url,
                                   const std::string& portal_base_url);

// The configuration built into this program.
Result<AppConfig> built_in_app_config();

}  // namespace aul
