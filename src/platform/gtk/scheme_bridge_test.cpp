#include "platform/gtk/scheme_bridge.hpp"

#include <gtest/gtest.h>

namespace aul::platform::gtk {
namespace {

TEST(SchemeBridge, SplitsPathAndQueryKeepingEncoding) {
  struct Case {
    const char* uri;
    const char* path;
    const char* query;
  };
  const Case cases[] = {
      {"aulavera://localhost/", "/", ""},
      {"aulavera://localhost", "/", ""},
      {"aulavera://localhost/index.html", "/index.html", ""},
      {"asset://localhost/%2Fhome%2Fu%2Fbook%2Fa.png", "/%2Fhome%2Fu%2Fbook%2Fa.png", ""},
      {"aulavera://localhost/audios/VO_Muy%20bien.wav?x=1&y=2", "/audios/VO_Muy%20bien.wav", "x=1&y=2"},
      {"aulavera://localhost/a?q#frag", "/a", "q"},
      {"aulavera://localhost/a#frag?notquery", "/a", ""},
      {"stream://localhost?only=query", "/", "only=query"},
  };
  for (const auto& c : cases) {
    auto parts = split_request_uri(c.uri);
    EXPECT_EQ(parts.path, c.path) << c.uri;
    EXPECT_EQ(parts.query, c.query) << c.uri;
  }
}

TEST(SchemeBridge, HeaderLookupIgnoresCase) {
  SchemeRequest req;
  req.headers = {{"Range", "bytes=0-"}, {"content-type", "text/plain"}};
  EXPECT_EQ(req.header("range"), "bytes=0-");
  EXPECT_EQ(req.header("Content-Type"), "text/plain");
  EXPECT_EQ(req.header("Accept"), "");
}

}  // namespace
}  // namespace aul::platform::gtk
