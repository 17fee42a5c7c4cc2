/*
 * Turns the two JSON texts and three base URLs into one AppConfig. Most values are copied as they
 * are; the content security policy is assembled from lists of sources, with placeholders replaced
 * by origins taken from the URLs. One placeholder, the media endpoint's, stays in the policy until
 * with_media_endpoint() fills it in. Exceptions raised while parsing come back as an Error.
 */
#include "lib/app_config.hpp"

#include <nlohmann/json.hpp>

#include "lib/build_settings.hpp"

namespace aul {

std::string origin_of(const std::string& url) {
  auto scheme_end = url.find("://");
  if (scheme_end == std::string::npos || scheme_end == 0) return {};
  auto host_end = url.find_first_of("/?#", scheme_end + 3);
  auto origin = url.substr(0, host_end);
  return origin.size() > scheme_end + 3 ? origin : std::string();
}

std::string with_media_endpoint(const std::string& policy, const std::string& endpoint_origin) {
  // The leading space belongs to the token, so dropping the source leaves no gap: "data:
  // {mediaEndpoint};" becomes "data:;".
  static const std::string kToken = " {mediaEndpoint}";
  std::string out = policy;
  const std::string replacement = endpoint_origin.empty() ? "" : " " + endpoint_origin;
  // The search resumes behind the inserted text, so that text is never scanned again.
  for (auto pos = out.find(kToken); pos != std::string::npos; pos = out.find(kToken, pos + replacement.size())) {
    out.replace(pos, kToken.size(), replacement);
  }
  return out;
}

Result<AppConfig> parse_app_config(const std::string& app_json, const std::string& capability_json,
                                   const std::string& api_base_url, const std::string& media_base_url,
                                   const std::string& portal_base_url) {
  try {
    const auto app = nlohmann::json::parse(app_json);
    const auto cap = nlohmann::json::parse(capability_json);
    AppConfig c;
    // at() throws on a missing key and get() on a wrong type, so an incomplete configuration ends
    // in the catch below.
    c.product_name = app.at("productName").get<std::string>();
    c.version = app.at("version").get<std::string>();
    c.identifier = app.at("identifier").get<std::string>();
    c.description = app.at("description").get<std::string>();
    c.package_name = app.at("packageName").get<std::string>();
    c.own_scheme = app.at("ownOrigin").at("scheme").get<std::string>();
    const auto& w = app.at("window");
    c.window = {w.at("label").get<std::string>(), w.at("url").get<std::string>(), w.at("title").get<std::string>(),
                w.at("width").get<int>(), w.at("height").get<int>(), {}};
    c.api_base_url = api_base_url;
    c.media_base_url = media_base_url;
    c.portal_base_url = portal_base_url;

    const auto& hosts = app.at("hosts");
    // Anything that isn't one of these five placeholders passes unchanged, including directive
    // names and "{mediaEndpoint}".
    auto source = [&](const std::string& s) -> std::string {
      if (s == "{api}") return origin_of(api_base_url);
      if (s == "{media}") return origin_of(media_base_url);
      if (s == "{portal}") return origin_of(portal_base_url);
      if (s == "{fontStyles}") return hosts.at("fontStyles").get<std::string>();
      if (s == "{fontFiles}") return hosts.at("fontFiles").get<std::string>();
      return s;
    };
    std::string policy;
    for (const auto& directive : app.at("contentSecurityPolicy")) {
      std::string line;
      // The first part is the directive's name. If all its sources turn out empty the name stays
      // alone, as in "frame-src", which admits nothing.
      for (const auto& part : directive) {
        auto text = source(part.get<std::string>());
        // The API and the media server may share a host (they do in development).
        if (text.empty() || (" " + line + " ").find(" " + text + " ") != std::string::npos) continue;
        line += (line.empty() ? "" : " ") + text;
      }
      policy += (policy.empty() ? "" : "; ") + line;
    }
    c.content_security_policy = policy;
    for (const auto& f : app.at("assetScope")) c.asset_folders.push_back(f.get<std::string>());

    bool for_main = false;
    // The capability counts only if it names the configured window's label; otherwise granted
    // stays empty.
    for (const auto& win : cap.at("windows")) for_main = for_main || win.get<std::string>() == c.window.label;
    if (for_main) {
      for (const auto& p : cap.at("allow")) c.granted.insert(p.get<std::string>());
    }
    return c;
  } catch (const std::exception& e) {
    return Error{std::string("invalid application configuration: ") + e.what()};
  }
}

Result<AppConfig> built_in_app_config() {
  return parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, build_settings::kApiBaseUrl,
                          build_settings::kMediaBaseUrl, build_settings::kPortalBaseUrl);
}

}  // namespace aul
