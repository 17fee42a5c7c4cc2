#pragma once
// Request rules shared by the `stream` scheme and the loopback media endpoint:
// which file a path names, whether it may be served, which bytes a Range
// header asks for, and the headers of the answer. No I/O beyond resolving and
// opening the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.hpp"

namespace aul::stream {

// Only these folders of the data directory hold served media; the database
// lies beside them and must stay out of reach.
inline constexpr const char* kContentFolders[] = {"book", "fasciculo"};

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // inclusive
};

// The one byte range a Range header selects in a file of `size` bytes, or
// nothing when the header is absent, unusable or unsatisfiable (the whole
// file is served then; there is never a 416).
std::optional<ByteRange> parse_range(std::string_view header, std::uint64_t size);

// URI path (still encoded) -> path text: leading "/" removed, percent-decoded
// byte by byte, invalid UTF-8 replaced by U+FFFD.
std::string decode_stream_path(const std::string& uri_path);

// Content-Type by the lower-cased end of the resolved path.
std::string stream_content_type(const std::string& resolved_path);

// Closes on destruction.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// What to answer, before any body byte is read: an error status, or the
// status, headers, open file and the byte span to send.
struct StreamPlan {
  int status = 500;
  platform::Headers headers;
  FileHandle file;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::string content_type;

  bool ok() const { return status == 200 || status == 206; }
};

// Steps up to the headers. `data_dir` absent means it could not be resolved.
StreamPlan plan_stream_request(const std::string& uri_path, std::string_view range_header,
                               const std::optional<std::filesystem::path>& data_dir);

// Reads exactly `length` bytes at `offset`; false on a read error or a short file.
bool read_exact(int fd, std::uint64_t offset, std::uint8_t* out, std::size_t length);

// A status, no headers, an empty body.
platform::SchemeResponse stream_error_response(int status);

// The whole answer in memory, for the custom scheme.
platform::SchemeResponse handle_stream_request(const platform::SchemeRequest& request,
                                               const std::optional<std::filesystem::path>& data_dir);

}  // namespace aul::stream
