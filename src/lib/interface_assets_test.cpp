/*
 * Checks how request paths of the own origin turn into responses, over a small table compressed at
 * test time instead of the generated one. The fixture fills keys, blobs and entries in that order
 * and builds the assets over them; its tests pass a path and a policy to serve_own_origin and
 * compare status, body or headers. The last test needs no table and calls percent_decode_lossy
 * directly.
 */
#include "lib/interface_assets.hpp"

#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <algorithm>
#include <map>

namespace aul {
namespace {

std::vector<unsigned char> pack(const std::string& text) {
  std::size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
  std::vector<unsigned char> out(size);
  BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const uint8_t*>(text.data()), &size, out.data());
  // The encoder took size as the room available and gave it back as the length of the stream;
  // uncut, the entry would carry trailing bytes that are not part of it.
  out.resize(size);
  return out;
}

// A small table shaped like the built interface.
class OwnOriginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A std::map iterates in key order, which gives the sorted table InterfaceAssets asks for
    // whatever the order written here.
    const std::map<std::string, std::string> files = {
        {"/index.html", "<!doctype html>doc"},
        {"/assets/index-abc.js", "console.log(1)"},
        {"/assets/index-abc.css", "body{}"},
        {"/audios/activities/VO_Muy bien.wav", "RIFFwav"},
        {"/help.html", "help page"},
        {"/guide/index.html", "guide"},
        {"/broken.js", "x"},
    };
    for (const auto& [key, text] : files) {
      keys_.push_back(key);
      // Three raw bytes instead of a packed stream: the key is present, but its data does not
      // decompress.
      blobs_.push_back(key == "/broken.js" ? std::vector<unsigned char>{1, 2, 3} : pack(text));
    }
    // Entries hold bare pointers, so they are taken only once keys_ and blobs_ have stopped
    // growing; a later push_back could move the strings and leave c_str() dangling.
    for (std::size_t i = 0; i < keys_.size(); ++i) entries_.push_back({keys_[i].c_str(), blobs_[i].data(), blobs_[i].size()});
    assets_ = std::make_unique<InterfaceAssets>(entries_.data(), entries_.size(),
                                                std::vector<std::string>{"'sha256-AAA='", "'sha256-BBB='"});
  }

  std::string body(const platform::SchemeResponse& r) { return std::string(r.body.begin(), r.body.end()); }
  std::string header(const platform::SchemeResponse& r, const std::string& name) {
    for (const auto& [k, v] : r.headers) if (k == name) return v;
    return "";
  }

  // Owns the characters the entries point to, as blobs_ owns the bytes; both are declared before
  // the table and so outlive it.
  std::vector<std::string> keys_;
  std::vector<std::vector<unsigned char>> blobs_;
  std::vector<AssetEntry> entries_;
  std::unique_ptr<InterfaceAssets> assets_;
  const std::string policy_ = "default-src 'self'; img-src 'self' data:; script-src 'self'";
};

TEST_F(OwnOriginTest, LookupOrderAndFallbackToTheDocument) {
  const struct {
    const char* path;
    const char* body;
  } cases[] = {
      {"", "<!doctype html>doc"},
      {"/", "<!doctype html>doc"},
      {"/index.html", "<!doctype html>doc"},
      {"/descargas", "<!doctype html>doc"},
      {"/assets/index-missing.js", "<!doctype html>doc"},
      {"/assets/index-abc.js", "console.log(1)"},
      {"/assets/index-abc.js/", "console.log(1)"},
      {"/help", "help page"},
      {"/guide", "guide"},
      {"/guide/", "guide"},
      {"/audios/activities/VO_Muy%20bien.wav", "RIFFwav"},
      {"/broken.js", "<!doctype html>doc"},  // a stream that does not decompress counts as missing
  };
  // "/help" is answered by "/help.html" and "/guide" by "/guide/index.html"; a path that matches
  // nothing gets the document with status 200, not 404.
  for (const auto& c : cases) {
    auto r = serve_own_origin(*assets_, c.path, policy_);
    EXPECT_EQ(r.status, 200) << c.path;
    EXPECT_EQ(body(r), c.body) << c.path;
  }
}

TEST_F(OwnOriginTest, DocumentsCarryThePolicyWithHashesAfterSelf) {
  auto doc = serve_own_origin(*assets_, "/", policy_);
  EXPECT_EQ(header(doc, "Content-Security-Policy"),
            "default-src 'self'; img-src 'self' data:; script-src 'self' 'sha256-AAA=' 'sha256-BBB='");
  EXPECT_EQ(header(doc, "Content-Type"), "text/html; charset=utf-8");

  auto script = serve_own_origin(*assets_, "/assets/index-abc.js", policy_);
  // header() gives "" for an absent name: a script is served without the policy.
  EXPECT_EQ(header(script, "Content-Security-Policy"), "");
  EXPECT_EQ(header(script, "Content-Type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(header(serve_own_origin(*assets_, "/assets/index-abc.css", policy_), "Content-Type"), "text/css; charset=utf-8");
  EXPECT_EQ(header(serve_own_origin(*assets_, "/audios/activities/VO_Muy%20bien.wav", policy_), "Content-Type"), "audio/wav");
}

TEST_F(OwnOriginTest, WithoutTheDocumentAMissingPathFails) {
  std::vector<AssetEntry> no_doc;
  // The copied entries still point into the fixture's storage, and leaving one out keeps the rest
  // sorted.
  for (const auto& e : entries_) if (std::string(e.key) != "/index.html") no_doc.push_back(e);
  InterfaceAssets partial(no_doc.data(), no_doc.size(), {});
  EXPECT_EQ(serve_own_origin(partial, "/descargas", policy_).status, 404);
}

TEST(PercentDecode, ByteWiseWithLossyUtf8) {
  EXPECT_EQ(percent_decode_lossy("a%20b"), "a b");
  EXPECT_EQ(percent_decode_lossy("%2Fx"), "/x");
  // A "%" without two hex digits after it stays as written.
  EXPECT_EQ(percent_decode_lossy("100%"), "100%");
  EXPECT_EQ(percent_decode_lossy("%4"), "%4");
  EXPECT_EQ(percent_decode_lossy("%zz"), "%zz");
  // "+" is not a space here; that reading belongs to form data.
  EXPECT_EQ(percent_decode_lossy("a+b"), "a+b");
  EXPECT_EQ(percent_decode_lossy("%C3%B1"), "\xC3\xB1");
  // 0xFF cannot occur in UTF-8, so the one byte becomes the three bytes of U+FFFD.
  EXPECT_EQ(percent_decode_lossy("%FF"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace aul
