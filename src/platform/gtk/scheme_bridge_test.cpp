/*
 * Tests the parts of the scheme bridge that work on plain values, so no WebKit request or running
 * loop is needed. Each table gives an input with its expected outcome, first for splitting
 * addresses and looking up headers. The later ones cover the origin check, the key check and,
 * last, local_file_refusal, which joins the two.
 */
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
  // The two fragment cases differ in order: "?" before "#" starts a query, while "?" after it is
  // part of the fragment and is dropped.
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

// A header that was not sent reads as "", which asked_by_origin relies on to tell "names no
// origin" from "names another".
TEST(SchemeBridge, HeaderLookupIgnoresCase) {
  SchemeRequest req;
  req.headers = {{"Range", "bytes=0-"}, {"content-type", "text/plain"}};
  EXPECT_EQ(req.header("range"), "bytes=0-");
  EXPECT_EQ(req.header("Content-Type"), "text/plain");
  EXPECT_EQ(req.header("Accept"), "");
}

TEST(SchemeBridge, LocalFilesAreForTheOwnOriginOnly) {
  const std::string own = "aulavera://localhost";
  struct Case {
    Headers headers;
    bool own;
  };
  // The last two begin with the text of the own origin. The Referer fails because "/" must follow
  // that text, the Origin because it is compared whole.
  const Case cases[] = {
      {{}, true},  // a picture of the document: WebKit names no origin
      {{{"Origin", own}}, true},
      {{{"Referer", own + "/"}}, true},
      {{{"referer", own + "/index.html"}, {"origin", own}}, true},
      {{{"Origin", "http://127.0.0.1:8765"}}, false},  // the portal page's fetch
      {{{"Referer", "http://127.0.0.1:8765/books/x/"}}, false},  // its pictures
      {{{"Origin", "null"}}, false},
      {{{"Origin", own}, {"Referer", "http://127.0.0.1:8765/"}}, false},
      {{{"Referer", own + ".evil.example/"}}, false},
      {{{"Origin", own + ":8080"}}, false},
  };
  for (const auto& c : cases) {
    SchemeRequest req;
    req.headers = c.headers;
    // The first header's value names the failing case in the output; the case without headers has
    // none to show.
    EXPECT_EQ(asked_by_origin(req, own), c.own) << (c.headers.empty() ? "" : c.headers[0].second);
  }
}

TEST(SchemeBridge, LocalFileAddressesStartWithTheKey) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  // `rest` is the path expected after a pass. It is null for a refusal, where the path must stay
  // as it was.
  struct Case {
    const char* path;
    bool passes;
    const char* rest;
  };
  // The key that ends in "F" has the right length and both slashes, so the byte comparison alone
  // refuses it. The key one character short has its slash at index 32 instead of 33 and fails on
  // position.
  const Case cases[] = {
      {"/0123456789abcdef0123456789abcdef/%2Fd%2Fbook%2Fa.png", true, "/%2Fd%2Fbook%2Fa.png"},
      {"/0123456789abcdef0123456789abcdef/", true, "/"},
      {"/%2Fd%2Fbook%2Fa.png", false, nullptr},                              // no key: a frame's guess
      {"/0123456789abcdef0123456789abcdeF/%2Fa.png", false, nullptr},        // another key
      {"/0123456789abcdef0123456789abcdef%2Fa.png", false, nullptr},         // glued to the path
      {"/0123456789abcdef0123456789abcdef", false, nullptr},
      {"/0123456789abcdef0123456789abcde/%2Fa.png", false, nullptr},
      {"/", false, nullptr},
  };
  for (const auto& c : cases) {
    SchemeRequest req;
    req.path = c.path;
    EXPECT_EQ(take_file_key(req, key), c.passes) << c.path;
    EXPECT_EQ(req.path, c.passes ? c.rest : c.path) << c.path;
  }
  SchemeRequest req;
  // With an empty key this path would meet the length and slash checks (3 characters, slashes at 0
  // and 1), so the test for an empty key is what refuses it.
  req.path = "//x";
  EXPECT_FALSE(take_file_key(req, ""));  // no key drawn: nothing passes
}

TEST(SchemeBridge, ARefusedLocalFileSaysWhoAskedAndWhy) {
  const LocalFiles files{"aulavera://localhost", "0123456789abcdef0123456789abcdef"};
  const std::string keyed = "/" + files.key + "/%2Fa.png";
  struct Case {
    Headers headers;
    std::string path;
    const char* why;
  };
  // The fourth case fails on both counts, with another origin and no key, and shows that the
  // origin is the reason given.
  const Case cases[] = {
      {{}, keyed, nullptr},
      {{{"Origin", files.origin}}, keyed, nullptr},
      {{{"Origin", "http://127.0.0.1:8765"}}, keyed, "asked by another origin"},
      {{{"Referer", "http://127.0.0.1:8765/books/x/"}}, "/%2Fa.png", "asked by another origin"},
      {{{"Origin", files.origin}}, "/%2Fa.png", "the program's own page asked with a wrong key"},
      {{{"Referer", files.origin + "/index.html"}}, "/0123456789abcdef0123456789abcdeF/%2Fa.png",
       "the program's own page asked with a wrong key"},
      {{}, "/%2Fa.png", "asked with a wrong key by a page that names no origin"},
  };
  for (const auto& c : cases) {
    SchemeRequest req;
    req.headers = c.headers;
    req.path = c.path;
    const char* why = local_file_refusal(req, files);
    // A std::string can't be made from a null pointer, so "none" stands for a granted request on
    // both sides.
    EXPECT_EQ(std::string(why ? why : "none"), std::string(c.why ? c.why : "none")) << c.path;
    // The granted cases use `keyed`, which loses its key; a refused request keeps its path
    // untouched.
    EXPECT_EQ(req.path, c.why ? c.path : "/%2Fa.png") << c.path;
  }
}

}  // namespace
}  // namespace aul::platform::gtk
