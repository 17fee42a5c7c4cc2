/*
 * Checks the range parser, path decoding and content types with tables of inputs, then whole
 * requests against a real directory tree built for each StreamRequest test. Files are filled with
 * a pattern that depends on the byte's position, so a test can tell from the body where a span
 * began. Requests go through handle_stream_request, which covers planning, opening and reading
 * together. The last tests call stream_error_response and read_exact directly.
 */
#include "stream/range.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>

#include <fstream>

#include "commands/test_support.hpp"

namespace aul::stream {
namespace {

namespace fs = std::filesystem;

// A temporary directory that lives as long as the object and is removed with its contents.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "aul-stream-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and returns that same
    // buffer with the final name.
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    // The error_code overload reports failure without throwing a filesystem_error out of the
    // destructor.
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string encode(const std::string& s) { return test::encode_component(s); }

void write_file(const fs::path& p, std::size_t size) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  // The byte at position i is i % 251. Because 251 is not a divisor of round offsets, positions
  // such as 100, 900 and 1000 hold distinct values.
  for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i % 251));
}

std::string header_of(const platform::SchemeResponse& r, const std::string& name) {
  for (const auto& [k, v] : r.headers) {
    if (k == name) return v;
  }
  // A marker instead of an empty string keeps a missing header apart from one with an empty value.
  return "<absent>";
}

platform::SchemeRequest request_for(const fs::path& file, const std::string& range = "") {
  platform::SchemeRequest req;
  // The added "/" is stripped before decoding, so the file's own leading slash has to arrive
  // encoded for the path to stay absolute.
  req.path = "/" + encode(file.string());
  // An empty range sends no header at all.
  if (!range.empty()) req.headers.emplace_back("Range", range);
  return req;
}

// Where used is false, parse_range must return nothing and first and last are not compared. The
// long numbers sit on both sides of the 64-bit limit: as a last position, 18446744073709551615
// still parses and is clamped to 999, while 18446744073709551616 overflows and drops the whole
// header.
TEST(StreamRange, HeaderTable) {
  const struct {
    const char* header;
    std::uint64_t size;
    bool used;
    std::uint64_t first, last;
  } cases[] = {
      {"", 1000, false, 0, 0},
      {"bytes=0-", 1000, true, 0, 999},
      {"bytes=100-199", 1000, true, 100, 199},
      {"bytes=100-999999999", 1000, true, 100, 999},
      {"bytes=-100", 1000, true, 900, 999},
      {"bytes=-5000", 1000, true, 0, 999},
      {"bytes=-0", 1000, false, 0, 0},
      {"bytes=-", 1000, true, 0, 999},
      {"bytes=1000-", 1000, false, 0, 0},
      {"bytes=1000-1000", 1000, false, 0, 0},
      {"bytes=999-", 1000, true, 999, 999},
      {"bytes=200-100", 1000, false, 0, 0},
      {"bytes=abc-", 1000, false, 0, 0},
      {"bytes=1a-5", 1000, false, 0, 0},
      {"bytes=5-1a", 1000, false, 0, 0},
      {"Bytes=0-", 1000, false, 0, 0},
      {"BYTES=0-", 1000, false, 0, 0},
      {"bytes=0-1,5-6", 1000, false, 0, 0},
      {"bytes= 5 - 10 ", 1000, true, 5, 10},
      {"bytes=\t5\t-\t10", 1000, true, 5, 10},
      {"bytes=+5-+10", 1000, true, 5, 10},
      {"bytes=+-10", 1000, false, 0, 0},
      {"bytes=-+", 1000, false, 0, 0},
      {"bytes=--5", 1000, false, 0, 0},
      {"bytes=  -5", 1000, false, 0, 0},  // a first part of spaces is not empty
      {"bytes=- 5", 1000, true, 995, 999},
      {"bytes=5", 1000, false, 0, 0},
      {"bytes=", 1000, false, 0, 0},
      {"bytes", 1000, false, 0, 0},
      {"bytes=18446744073709551615-", 1000, false, 0, 0},
      {"bytes=18446744073709551616-", 1000, false, 0, 0},
      {"bytes=0-18446744073709551616", 1000, false, 0, 0},
      {"bytes=0-18446744073709551615", 1000, true, 0, 999},
      {"bytes=-18446744073709551615", 1000, true, 0, 999},
      {"bytes=0-\x7f", 1000, false, 0, 0},
      {"bytes=0-\xc3\xa9", 1000, false, 0, 0},
      {"bytes=0-0", 1000, true, 0, 0},
      {"bytes=0-", 0, false, 0, 0},
      {"bytes=-5", 0, false, 0, 0},
      {"bytes=-", 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const auto range = parse_range(c.header, c.size);
    // ASSERT leaves the test at the first row that disagrees, so later rows do not run; the trace
    // above names that row.
    ASSERT_EQ(range.has_value(), c.used);
    if (range) {
      EXPECT_EQ(range->first, c.first);
      EXPECT_EQ(range->last, c.last);
    }
  }
}

// Broken escapes such as "%4" or "%zz" stay as they are, and "+" stays a plus instead of becoming
// a space. Bytes that do not form valid UTF-8, such as a lone FF or C3, become U+FFFD, written
// here as ef bf bd.
TEST(StreamRange, PathDecoding) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"/", ""},
      {"///a", "a"},
      {"/%2Fdata%2Fx.webm", "/data/x.webm"},
      {"%2F%2Fdata", "//data"},  // an encoded "/" is not removed
      {"/a%2fb", "a/b"},
      {"/a+b", "a+b"},
      {"/a%4", "a%4"},
      {"/a%", "a%"},
      {"/a%zz", "a%zz"},
      {"/a%g1", "a%g1"},
      {"/a%41", "aA"},
      {"/%C3%B1", "\xc3\xb1"},
      {"/%FF", "\xef\xbf\xbd"},
      {"/a%C3", "a\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(decode_stream_path(c.in), c.out);
  }
}

// The ending must include the dot and come last, so "/d/mp4" and "v.mp4.part" fall through to the
// general type.
TEST(StreamRange, ContentTypes) {
  const struct {
    const char* path;
    const char* type;
  } cases[] = {
      {"/d/v.mp4", "video/mp4"},   {"/d/v.MP4", "video/mp4"},  {"/d/v.mov", "video/mp4"},
      {"/d/v.MoV", "video/mp4"},   {"/d/v.webm", "video/webm"}, {"/d/v.WEBM", "video/webm"},
      {"/d/v.mkv", "application/octet-stream"}, {"/d/v.mp3", "application/octet-stream"},
      {"/d/mp4", "application/octet-stream"},   {"/d/v.mp4.part", "application/octet-stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(stream_content_type(c.path), c.type);
  }
}

// Googletest builds a new fixture object for each test, so each one starts from a fresh tree and
// cannot see files another has added.
class StreamRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.path() / "org.aulavera.app";
    // The space in the name makes the requests depend on percent-decoding.
    video_ = dir_ / "book" / "libro" / "videos" / "clip uno.webm";
    write_file(video_, 1000);
    write_file(dir_ / "fasciculo" / "f1" / "a.MP4", 10);
    write_file(dir_ / "book" / "libro" / "empty.mp4", 0);
    write_file(dir_ / "aulavera.db", 50);
    write_file(dir_ / "other" / "x.webm", 5);
    write_file(tmp_.path() / "outside.webm", 5);
    // This and the next file lie in neighbours whose names begin with the data directory's name. A
    // plain text comparison of prefixes would let them in.
    write_file(tmp_.path() / "org.aulavera.app-evil" / "book" / "x.webm", 5);
    write_file(tmp_.path() / "org.aulavera.appbook" / "x.webm", 5);
    fs::create_symlink(tmp_.path() / "outside.webm", dir_ / "book" / "libro" / "link.webm");
    // The link has a media ending and lies in a content folder, but its target does not, so the
    // answer must follow the target.
    fs::create_symlink(dir_ / "aulavera.db", dir_ / "book" / "libro" / "db.webm");
    fs::create_symlink(video_, dir_ / "fasciculo" / "inner.webm");  // inside to inside
  }
  Scratch tmp_;
  fs::path dir_;
  fs::path video_;
};

TEST_F(StreamRequest, WholeFileAndRanges) {
  auto whole = handle_stream_request(request_for(video_), dir_);
  EXPECT_EQ(whole.status, 200);
  // The full list is compared, so an extra header, such as a Content-Range on a 200, fails as
  // well.
  const platform::Headers expected = {{"Content-Type", "video/webm"},
                                      {"Accept-Ranges", "bytes"},
                                      {"Content-Length", "1000"},
                                      {"Access-Control-Allow-Origin", "*"}};
  EXPECT_EQ(whole.headers, expected);
  ASSERT_EQ(whole.body.size(), 1000u);
  // Byte 300 must hold 300 % 251 = 49; a body that was sized but never filled would hold 0.
  EXPECT_EQ(whole.body[300], 300 % 251);

  const struct {
    const char* range;
    int status;
    const char* content_range;
    // The rows with status 200 carry a range that parse_range refuses, so they expect the whole
    // file and no Content-Range. The length counts both ends: 5-10 is 6 bytes.
    std::size_t first, length;
  } cases[] = {
      {"bytes=0-", 206, "bytes 0-999/1000", 0, 1000},
      {"bytes=100-199", 206, "bytes 100-199/1000", 100, 100},
      {"bytes=100-999999999", 206, "bytes 100-999/1000", 100, 900},
      {"bytes=-100", 206, "bytes 900-999/1000", 900, 100},
      {"bytes=-5000", 206, "bytes 0-999/1000", 0, 1000},
      {"bytes=-0", 200, "<absent>", 0, 1000},
      {"bytes=1000-", 200, "<absent>", 0, 1000},
      {"bytes=200-100", 200, "<absent>", 0, 1000},
      {"bytes=x-", 200, "<absent>", 0, 1000},
      {"Bytes=0-", 200, "<absent>", 0, 1000},
      {"bytes=0-1,5-6", 200, "<absent>", 0, 1000},
      {"bytes= 5 - 10 ", 206, "bytes 5-10/1000", 5, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    auto r = handle_stream_request(request_for(video_, c.range), dir_);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(header_of(r, "Content-Range"), c.content_range);
    EXPECT_EQ(header_of(r, "Content-Length"), std::to_string(c.length));
    EXPECT_EQ(header_of(r, "Access-Control-Allow-Origin"), "*");
    // Must stop the test on a mismatch, since front() on an empty body is undefined.
    ASSERT_EQ(r.body.size(), c.length);
    // Shows that reading began at the right offset: for "bytes=-100" the first byte is 900 % 251 =
    // 147.
    EXPECT_EQ(r.body.front(), c.first % 251);
  }

  platform::SchemeRequest lower_case;  // header names compare without case
  lower_case.path = request_for(video_).path;
  lower_case.headers = {{"range", "bytes=1-2"}};
  EXPECT_EQ(handle_stream_request(lower_case, dir_).status, 206);
}

// No range can be satisfied in 0 bytes, so each header ends in a 200 with an empty body instead of
// a 206.
TEST_F(StreamRequest, ZeroLengthFileIgnoresRange) {
  for (const char* range : {"", "bytes=0-", "bytes=-5", "bytes=-"}) {
    SCOPED_TRACE(range);
    auto r = handle_stream_request(request_for(dir_ / "book" / "libro" / "empty.mp4", range), dir_);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(header_of(r, "Content-Length"), "0");
    EXPECT_EQ(header_of(r, "Content-Type"), "video/mp4");
    EXPECT_TRUE(r.body.empty());
  }
}

// The order of the checks decides between 404 and 403. A missing file fails to resolve before its
// folder is looked at, so it is a 404; an existing file outside the content folders is a 403. The
// "/etc/passwd" row therefore relies on that file existing on the test machine. The folder row
// passes the containment check and is turned down later for not being a regular file. In the
// "%00.txt" row the escape is appended after encoding, so it decodes to a real NUL.
TEST_F(StreamRequest, StatusTable) {
  const std::string base = dir_.string();
  const struct {
    std::string path;
    int status;
  } cases[] = {
      {"/", 404},
      {"", 404},
      {"/" + encode(base + "/book/libro/missing.webm"), 404},
      {"/" + encode(base + "/book/libro"), 404},  // a folder
      {"/" + encode(base + "/fasciculo/f1/a.MP4"), 200},
      {"/" + encode(base + "/fasciculo/inner.webm"), 200},
      {"/" + encode(base + "/book/libro/videos/../videos/clip uno.webm"), 200},
      {"/" + encode(base + "/book/../aulavera.db"), 403},
      {"/" + encode(base + "/aulavera.db"), 403},
      {"/" + encode(base + "/book/libro/db.webm"), 403},
      {"/" + encode(base + "/other/x.webm"), 403},
      {"/" + encode(base + "/book/libro/link.webm"), 403},
      {"/" + encode(base + "/book/../../outside.webm"), 403},
      {"/" + encode(tmp_.path().string() + "/org.aulavera.app-evil/book/x.webm"), 403},
      {"/" + encode(tmp_.path().string() + "/org.aulavera.appbook/x.webm"), 403},
      {"/" + encode(base + "/book/libro/videos/clip uno.webm") + "%00.txt", 404},
      {"/" + encode("/etc/passwd"), 403},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    platform::SchemeRequest req;
    req.path = c.path;
    auto r = handle_stream_request(req, dir_);
    EXPECT_EQ(r.status, c.status);
    // An error must not leak headers or bytes gathered before the refusal.
    if (r.status >= 400) {
      EXPECT_TRUE(r.headers.empty());
      EXPECT_TRUE(r.body.empty());
    }
  }
}

TEST_F(StreamRequest, SiblingFolderWithSamePrefixIsRefused) {
  // The data directory "book" must not admit "bookx".
  write_file(dir_ / "bookx" / "v.webm", 5);
  // The file exists, so a 403 here comes from the containment check and not from a failed lookup.
  EXPECT_EQ(handle_stream_request(request_for(dir_ / "bookx" / "v.webm"), dir_).status, 403);
}

TEST_F(StreamRequest, NoDataDirectoryIs500) {
  // The path names a servable file, so the missing data directory alone causes the 500.
  auto r = handle_stream_request(request_for(video_), std::nullopt);
  EXPECT_EQ(r.status, 500);
  EXPECT_TRUE(r.headers.empty());
  EXPECT_TRUE(r.body.empty());
}

TEST(StreamError, StatusOnly) {
  for (int status : {403, 404, 500}) {
    auto r = stream_error_response(status);
    EXPECT_EQ(r.status, status);
    EXPECT_TRUE(r.headers.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

TEST(StreamRead, ShortFileFails) {
  Scratch tmp;
  write_file(tmp.path() / "f", 10);
  // Declared after tmp, so it is destroyed first and the file is closed before its directory is
  // removed.
  FileHandle f(::open((tmp.path() / "f").c_str(), O_RDONLY));
  std::uint8_t buf[20];
  EXPECT_TRUE(read_exact(f.get(), 5, buf, 5));
  // buf[0] is the file's byte 5, which shows that the offset was applied.
  EXPECT_EQ(buf[0], 5);
  // Five bytes remain after offset 5; asking for a sixth makes pread return 0, which counts as
  // failure.
  EXPECT_FALSE(read_exact(f.get(), 5, buf, 6));
}

}  // namespace
}  // namespace aul::stream
