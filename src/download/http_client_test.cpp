/*
 * Checks the text helpers that need no network: lossy UTF-8 decoding, status phrases, case mapping
 * and URL normalisation. Each test compares whole results for literal inputs, so no client is
 * created and the tests can run in any order.
 */
#include "download/http_client.hpp"

#include <gtest/gtest.h>

namespace aul::download {
namespace {

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

// Literals such as "a\xFF" "b" are split because a hex escape swallows every hex digit after it.
// In the surrogate case ED may not be followed by A0, so no sequence starts and each of the three
// bytes is replaced by itself.
TEST(LossyUtf8Test, ReplacesEachMaximalBadSequenceOnce) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"hola", "hola"},
      {"canci\xC3\xB3n", "canci\xC3\xB3n"},
      {"a\xFF" "b", "a" + kFffd + "b"},
      {"\xF0\x9F\x98", kFffd},                       // truncated 4-byte sequence: one replacement
      {"\xF0\x9F\x98" "x", kFffd + "x"},
      {"\xC0\xAF", kFffd + kFffd},                   // overlong lead never starts a sequence
      {"\xED\xA0\x80", kFffd + kFffd + kFffd},       // surrogate
      {"\xE2\x82", kFffd},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(lossy_utf8(c.in), c.out) << c.in;
}

TEST(StatusTextTest, StandardPhraseOrUnknown) {
  EXPECT_EQ(status_text(404), "404 Not Found");
  EXPECT_EQ(status_text(500), "500 Internal Server Error");
  EXPECT_EQ(status_text(200), "200 OK");
  EXPECT_EQ(status_text(599), "599 <unknown status code>");
}

// Upper-casing can lengthen the text, as ß shows, so it cannot be done in place byte by byte.
TEST(CaseMappingTest, FullUnicode) {
  EXPECT_EQ(unicode_upper("put"), "PUT");
  EXPECT_EQ(unicode_upper("Patch"), "PATCH");
  EXPECT_EQ(unicode_upper("stra\xC3\x9F" "e"), "STRASSE");  // ß becomes SS
  EXPECT_EQ(unicode_lower("WEBM"), "webm");
  EXPECT_EQ(unicode_lower("\xC3\x89"), "\xC3\xA9");
  EXPECT_EQ(unicode_upper("a\xFF"), "A\xFF");  // invalid UTF-8: ASCII only
}

// In the second case "x/.." cancels out, "." is dropped, and query and fragment are cut. An
// existing %2F stays as it is: decoding it would add a path separator.
TEST(UrlPathTest, NormalisedAndPercentEncoded) {
  struct Case {
    const char* url;
    std::optional<std::string> path;
  } cases[] = {
      {"https://h/books/mi-libro/p1.webm", "/books/mi-libro/p1.webm"},
      {"https://h/x/../y/./z.webm?q=1#f", "/y/z.webm"},
      {"https://h/audio/canci\xC3\xB3n 1.mp3", "/audio/canci%C3%B3n%201.mp3"},
      {"https://h/a%2Fb.mp3", "/a%2Fb.mp3"},
      {"https://h", "/"},
      {"/x/a.webm", std::nullopt},
      {"not a url", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(url_path(c.url), c.path) << c.url;
}

// Unlike url_path, the query is kept; the fragment goes, since HTTP does not send it.
TEST(RequestUrlTest, EncodesWhatMayNotTravelRaw) {
  EXPECT_EQ(request_url("http://h/a b.mp3?x=a b#frag"), "http://h/a%20b.mp3?x=a%20b");
  EXPECT_EQ(request_url("http://h/p"), "http://h/p");
  EXPECT_EQ(request_url("nope"), std::nullopt);
}

}  // namespace
}  // namespace aul::download
