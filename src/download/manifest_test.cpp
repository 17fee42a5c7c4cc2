/*
 * Checks how manifest JSON is read and how the texts for the page's channel are written. A table
 * sends one document per row through parse_manifest and looks at acceptance and asset count, in
 * both the object and the positional form. A second test reads the actual field values of an
 * accepted document, and the last compares event texts byte for byte. The tests share no state and
 * can run in any order.
 */
#include "download/manifest.hpp"

#include <gtest/gtest.h>

namespace aul::download {
namespace {

// The name becomes the test's suffix, so it must be unique in the table and hold only letters,
// digits and underscores. Rows that expect a refusal leave assets at 0, since the count is
// compared only after a successful parse.
struct ParseCase {
  const char* name;
  const char* text;
  bool ok;
  std::size_t assets = 0;
};

class ManifestParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ManifestParseTest, FollowsTheReadingRules) {
  auto result = parse_manifest(GetParam().text);
  // The assertion ends the test on a mismatch and prints the parser's message for a document that
  // was wrongly refused. The check below is still needed, because a row that is refused as
  // expected has no value to read.
  ASSERT_EQ(result.ok(), GetParam().ok) << (result.ok() ? "parsed" : result.error().message);
  if (result.ok()) {
    EXPECT_EQ(result.value().assets.size(), GetParam().assets);
  }
}

// Rows come in pairs that mark a boundary. 18446744073709551615 is the largest 64-bit unsigned
// value and is accepted, while one more is an error instead of wrapping or being rounded. A
// repeated known key is refused at both levels, but a repeated unknown key passes. Whitespace may
// surround the document; a byte order mark or a second value may not.
INSTANTIATE_TEST_SUITE_P(
    Table, ManifestParseTest,
    ::testing::Values(
        ParseCase{"empty_assets", R"({"slug":"s","version":"1","assets":[]})", true, 0},
        ParseCase{"missing_assets", R"({"slug":"s","version":"1"})", false},
        ParseCase{"missing_slug", R"({"version":"1","assets":[]})", false},
        ParseCase{"version_number", R"({"slug":"s","version":3,"assets":[]})", false},
        ParseCase{"assets_string", R"({"slug":"s","version":"1","assets":"x"})", false},
        ParseCase{"size_null", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k","size_bytes":null}]})", true, 1},
        ParseCase{"size_absent", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k"}]})", true, 1},
        ParseCase{"size_negative", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k","size_bytes":-1}]})", false},
        ParseCase{"size_fraction", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k","size_bytes":12.5}]})", false},
        ParseCase{"size_string", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k","size_bytes":"12"}]})", false},
        ParseCase{"size_max_u64", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k","size_bytes":18446744073709551615}]})", true, 1},
        ParseCase{"size_over_u64", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k","size_bytes":18446744073709551616}]})", false},
        ParseCase{"asset_missing_kind", R"({"slug":"s","version":"1","assets":[{"url":"u"}]})", false},
        ParseCase{"one_bad_asset_fails_all", R"({"slug":"s","version":"1","assets":[{"url":"u","kind":"k"},{"url":1,"kind":"k"}]})", false},
        ParseCase{"extra_keys_ignored", R"({"slug":"s","checksum":{"a":[1,2]},"version":"1","assets":[{"url":"u","sha":"x","kind":"k"}]})", true, 1},
        ParseCase{"duplicate_key", R"({"slug":"s","slug":"t","version":"1","assets":[]})", false},
        ParseCase{"duplicate_asset_key", R"({"slug":"s","version":"1","assets":[{"url":"u","url":"v","kind":"k"}]})", false},
        ParseCase{"duplicate_unknown_key", R"({"slug":"s","x":1,"x":2,"version":"1","assets":[]})", true, 0},
        ParseCase{"surrounding_whitespace", " \t\r\n{\"slug\":\"s\",\"version\":\"1\",\"assets\":[]}\n ", true, 0},
        ParseCase{"second_value", R"({"slug":"s","version":"1","assets":[]} {})", false},
        ParseCase{"trailing_character", R"({"slug":"s","version":"1","assets":[]}x)", false},
        ParseCase{"not_json", "<html>", false},
        ParseCase{"byte_order_mark", "\xEF\xBB\xBF{\"slug\":\"s\",\"version\":\"1\",\"assets\":[]}", false},
        ParseCase{"empty", "", false},
        ParseCase{"positional", R"(["s","1",[["u","k"],["v","video",10]]])", true, 2},
        ParseCase{"positional_too_long", R"(["s","1",[],4])", false},
        ParseCase{"positional_asset_too_long", R"(["s","1",[["u","k",1,2]]])", false},
        ParseCase{"top_level_string", R"("manifest")", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The keys stand in another order than the struct's fields, so values must be matched by key and
// not by position. An asset without a size gives nullopt, which stays distinct from a size of 0.
TEST(ManifestValuesTest, ReadsValues) {
  auto m = parse_manifest(R"({"assets":[{"kind":"video","url":"https://m/a.webm","size_bytes":10},{"url":"u","kind":"audio"}],"version":"7","slug":"s"})");
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m.value().slug, "s");
  EXPECT_EQ(m.value().version, "7");
  ASSERT_EQ(m.value().assets.size(), 2u);
  EXPECT_EQ(m.value().assets[0].url, "https://m/a.webm");
  EXPECT_EQ(m.value().assets[0].kind, "video");
  EXPECT_EQ(m.value().assets[0].size_bytes, 10u);
  EXPECT_EQ(m.value().assets[1].size_bytes, std::nullopt);
}

// Whole strings are compared, so key order and the absence of spaces count too. An unknown total
// is written as null; the key is not dropped.
TEST(DownloadEventTest, CompactTextsInDeclaredOrder) {
  EXPECT_EQ(started_event(3, std::nullopt), R"({"event":"started","data":{"totalAssets":3,"totalBytes":null}})");
  EXPECT_EQ(started_event(2, 40), R"({"event":"started","data":{"totalAssets":2,"totalBytes":40}})");
  EXPECT_EQ(progress_event(5, std::nullopt, 1, 3, ""),
            R"({"event":"progress","data":{"downloadedBytes":5,"totalBytes":null,"assetsDone":1,"totalAssets":3,"currentAsset":""}})");
  // The path given is /d/a "b"\c. Its quotes and backslash each gain a backslash in the JSON, as
  // the raw literal shows.
  EXPECT_EQ(asset_done_event("u", "/d/a \"b\"\\c", 7, true),
            R"({"event":"assetDone","data":{"url":"u","localPath":"/d/a \"b\"\\c","sizeBytes":7,"skipped":true}})");
  EXPECT_EQ(asset_failed_event("https://m/canci\xC3\xB3n.mp3", "HTTP 404 Not Found"),
            "{\"event\":\"assetFailed\",\"data\":{\"url\":\"https://m/canci\xC3\xB3n.mp3\",\"message\":\"HTTP 404 Not Found\"}}");
  EXPECT_EQ(complete_event("s", {}), R"({"event":"complete","data":{"slug":"s","failedAssets":[]}})");
  EXPECT_EQ(complete_event("s", {"a", "b"}), R"({"event":"complete","data":{"slug":"s","failedAssets":["a","b"]}})");
  EXPECT_EQ(error_event("unknown kind: Book"), R"({"event":"error","data":{"message":"unknown kind: Book"}})");
  // The argument holds a real newline; in the raw literal \n is two characters, the JSON escape
  // for it.
  EXPECT_EQ(error_event("a\nb"), R"({"event":"error","data":{"message":"a\nb"}})");
}

}  // namespace
}  // namespace aul::download
