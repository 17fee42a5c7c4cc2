/*
 * Checks the configuration built into the program together with the rules for assembling its
 * policy. Most cases pass the real JSON texts with made-up base URLs, so a change to those texts
 * can fail here as well as a change to the parser. The policy is compared as text, which makes the
 * order of directives and sources part of what is tested.
 */
#include "lib/app_config.hpp"

#include <gtest/gtest.h>

#include "lib/build_settings.hpp"

namespace aul {
namespace {

// Three different hosts are used, so each placeholder can be recognised by the origin that
// replaced it.
TEST(AppConfig, BuiltInConfigurationHoldsTheWindowAndPolicy) {
  auto parsed = parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, "https://api.example.test",
                                 "https://media.example.test/aulavera", "https://portal.example.test");
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const auto& c = parsed.value();
  EXPECT_EQ(c.window.label, "main");
  EXPECT_EQ(c.window.title, "Aulavera");
  EXPECT_EQ(c.window.url, "index.html");
  EXPECT_EQ(c.window.width, 1024);
  EXPECT_EQ(c.window.height, 768);
  EXPECT_EQ(c.version, "1.1.1");
  EXPECT_EQ(c.identifier, "org.aulavera.app");
  EXPECT_EQ(c.asset_folders, (std::vector<std::string>{"book", "fasciculo"}));

  const auto& p = c.content_security_policy;
  // rfind() with position 0 only matches at the start, so this pins the beginning of the policy.
  // The media URL's path must be gone.
  EXPECT_EQ(p.rfind("default-src 'self'; img-src 'self' asset: http://asset.localhost blob: data: https://media.example.test", 0), 0u) << p;
  EXPECT_NE(p.find("connect-src 'self' ipc: http://ipc.localhost stream: http://stream.localhost https://api.example.test https://media.example.test"), std::string::npos) << p;
  // Frames: the portal's origin and nothing else, not even the interface's own.
  EXPECT_NE(p.find("; script-src 'self'; frame-src https://portal.example.test"), std::string::npos) << p;
  // Searches again from one past the first hit: a second frame-src directive would be found here.
  EXPECT_EQ(p.find("frame-src", p.find("frame-src") + 1), std::string::npos) << p;
}

// The media URL differs from the API's only by its path. Both reduce to the same origin, and the
// second is skipped.
TEST(AppConfig, AHostSharedByTheApiAndTheMediaIsListedOnce) {
  auto c = parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, "http://127.0.0.1:8765",
                            "http://127.0.0.1:8765/aulavera", "http://127.0.0.1:8765").value();
  // The endpoint's placeholder follows the shared origin directly, which leaves no room for a
  // repeated one.
  EXPECT_NE(c.content_security_policy.find("stream: http://stream.localhost http://127.0.0.1:8765 {mediaEndpoint};"), std::string::npos)
      << c.content_security_policy;
  EXPECT_NE(c.content_security_policy.find("; frame-src http://127.0.0.1:8765"), std::string::npos)
      << c.content_security_policy;
}

// "not a url" has no "://", so its origin is empty and the source is left out while the
// directive's name remains.
TEST(AppConfig, WithoutAPortalNoFrameIsAdmitted) {
  auto c = parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, "", "", "not a url").value();
  const auto& p = c.content_security_policy;
  // Compares the very end of the policy, so any source after the name would fail.
  EXPECT_EQ(p.substr(p.size() - std::string("; frame-src").size()), "; frame-src") << p;
}

// Compares the whole set, so a command added to the capability fails this test until it is listed
// here too.
TEST(AppConfig, GrantsOnlyWhatTheInterfaceUses) {
  auto c = parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, "", "", "").value();
  EXPECT_EQ(c.granted, (std::set<std::string>{"plugin:sql|load", "plugin:sql|execute", "plugin:sql|select",
                                              "plugin:sql|close", "plugin:app|version"}));
}

// The window's label is "main", which the list ["other"] doesn't contain. That is a valid
// configuration, not an error.
TEST(AppConfig, CapabilityForAnotherWindowGrantsNothing) {
  auto c = parse_app_config(build_settings::kAppJson, R"({"windows":["other"],"allow":["plugin:sql|load"]})", "", "", "");
  ASSERT_TRUE(c.ok());
  EXPECT_TRUE(c.value().granted.empty());
}

// The first text fails to parse; the second is valid JSON but lacks the required keys. Both
// exceptions must come back as an Error.
TEST(AppConfig, BrokenConfigurationIsAnError) {
  EXPECT_FALSE(parse_app_config("{", build_settings::kCapabilityJson, "", "", "").ok());
  EXPECT_FALSE(parse_app_config("{}", build_settings::kCapabilityJson, "", "", "").ok());
}

// The hand-written policy has the placeholder in two directives, so replacing just the first would
// show.
TEST(AppConfig, MediaEndpointSourceIsTheEndpointsOriginOrNothing) {
  const std::string policy = "img-src 'self' data: {mediaEndpoint}; media-src 'self' {mediaEndpoint}; script-src 'self'";
  EXPECT_EQ(with_media_endpoint(policy, "http://127.0.0.1:41234"),
            "img-src 'self' data: http://127.0.0.1:41234; media-src 'self' http://127.0.0.1:41234; script-src 'self'");
  // No space may be left before the semicolons when the source is dropped.
  EXPECT_EQ(with_media_endpoint(policy, ""), "img-src 'self' data:; media-src 'self'; script-src 'self'");
  // Parsing alone must leave the placeholder in place, since the endpoint's port isn't known at
  // that point.
  auto built = parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, "", "", "").value();
  EXPECT_NE(built.content_security_policy.find("media-src 'self' asset: http://asset.localhost stream: http://stream.localhost blob: {mediaEndpoint}"),
            std::string::npos) << built.content_security_policy;
}

// Downloaded audio and video are read from the endpoint by the media player
// and by scripts (fetch, range requests), so all three directives need it.
TEST(AppConfig, EveryMediaDirectiveAdmitsTheMediaEndpoint) {
  const std::string endpoint = "http://127.0.0.1:41234";
  auto built = parse_app_config(build_settings::kAppJson, build_settings::kCapabilityJson, "https://api.example.test",
                                "https://media.example.test/aulavera", "https://portal.example.test").value();
  const std::string policy = with_media_endpoint(built.content_security_policy, endpoint);
  for (const std::string name : {"img-src", "media-src", "connect-src"}) {
    const auto start = policy.find(name + " ");
    ASSERT_NE(start, std::string::npos) << name;
    // Cuts out one directive; substr() stops at the end of the policy if no semicolon follows. The
    // added space lets the endpoint match as a whole source even when it comes last.
    const std::string directive = policy.substr(start, policy.find(';', start) - start) + " ";
    EXPECT_NE(directive.find(" " + endpoint + " "), std::string::npos) << directive;
  }
  // No directive may keep the placeholder, not only the three checked above.
  EXPECT_EQ(policy.find("{mediaEndpoint}"), std::string::npos) << policy;
}

// Covers a URL without a path, one with a port, a cut at the first of "/", "?" and "#", and two
// texts that have no origin.
TEST(OriginOf, KeepsSchemeHostAndPort) {
  EXPECT_EQ(origin_of("https://api.example.test"), "https://api.example.test");
  EXPECT_EQ(origin_of("http://127.0.0.1:8765/aulavera"), "http://127.0.0.1:8765");
  EXPECT_EQ(origin_of("https://h/p?q#f"), "https://h");
  EXPECT_EQ(origin_of("not a url"), "");
  EXPECT_EQ(origin_of("https://"), "");
}

}  // namespace
}  // namespace aul
