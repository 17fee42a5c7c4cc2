/*
 * Turns a request path and a Range header into a status, headers and an open file, then reads the
 * selected bytes into a response. plan_stream_request decodes the path, resolves it, checks the
 * result against the content folders, opens it and lets parse_range pick the span.
 * handle_stream_request runs that plan and fills the body through read_exact. The open descriptor
 * travels inside the StreamPlan, so the size that was measured and the bytes that are read belong
 * to the same file. A Range that cannot be used leads to a 200 with the whole file, not to an
 * error.
 */
#include "stream/range.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <exception>
#include <new>

#include "lib/interface_assets.hpp"

namespace aul::stream {

namespace fs = std::filesystem;

namespace {

bool ends_with(const std::string& s, const char* suffix) {
  const std::string e(suffix);
  // The size test must come first: with a shorter s, the unsigned subtraction would wrap.
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal unsigned 64-bit, an optional leading "+"; nothing else.
std::optional<std::uint64_t> parse_position(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Checked before multiplying, so value never wraps. At 1844674407370955161 a digit 5 gives
    // exactly the maximum and passes, while a digit 6 lowers the limit to 1844674407370955160 and
    // is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Component by component, so "/data/book2" is not inside "/data/book".
bool starts_with_path(const fs::path& path, const fs::path& root) {
  auto pi = path.begin();
  for (auto ri = root.begin(); ri != root.end(); ++ri) {
    if (ri->empty()) continue;  // trailing separator
    // A path that runs out before root does is a parent of root, so it is not inside. A path equal
    // to root counts as inside.
    if (pi == path.end() || *ri != *pi) return false;
    ++pi;
  }
  return true;
}

// The first match wins. An absent header comes back as an empty string, which parse_range refuses
// for lacking "bytes=".
std::string find_header(const platform::Headers& headers, const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < key.size(); ++i) {
      // std::tolower is undefined for negative values, hence the casts from char.
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return value;
  }
  return {};
}

fs::path resolved_or_plain(const fs::path& p) {
  std::error_code ec;
  // canonical fails when the folder does not exist; the lexical form then still gives the caller
  // something to compare with.
  fs::path r = fs::canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // release leaves -1 in other, so its destructor does not close the descriptor that moved here.
    fd_ = other.release();
  }
  return *this;
}

std::optional<ByteRange> parse_range(std::string_view header, std::uint64_t size) {
  for (char c : header) {
    const auto u = static_cast<unsigned char>(c);
    if (!((u >= 0x21 && u <= 0x7E) || u == ' ' || u == '\t')) return std::nullopt;
  }
  if (header.size() < 6 || header.substr(0, 6) != "bytes=") return std::nullopt;
  const std::string_view spec = header.substr(6);
  // The split is at the first dash. Anything after it, such as the "1,5-6" of "0-1,5-6", lands in
  // the second part, where parse_position refuses the comma.
  const auto dash = spec.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view first_part = spec.substr(0, dash);
  const std::string_view second_part = trim(spec.substr(dash + 1));
  // Must precede size - 1, which would wrap for an empty file.
  if (size == 0) return std::nullopt;

  std::uint64_t first = 0;
  std::uint64_t last = size - 1;
  if (first_part.empty()) {
    if (!second_part.empty()) {
      const auto n = parse_position(second_part);
      if (!n || *n == 0) return std::nullopt;
      // A suffix asks for the last n bytes: 100 of 1000 starts at 900, and 5000 is cut to 1000 and
      // starts at 0.
      first = size - std::min(*n, size);
    }
  } else {
    const auto f = parse_position(trim(first_part));
    if (!f) return std::nullopt;
    first = *f;
    if (!second_part.empty()) {
      const auto l = parse_position(second_part);
      if (!l) return std::nullopt;
      last = *l;
    }
  }
  if (first >= size || first > last) return std::nullopt;
  return ByteRange{first, std::min(last, size - 1)};
}

std::string decode_stream_path(const std::string& uri_path) {
  std::size_t start = 0;
  while (start < uri_path.size() && uri_path[start] == '/') ++start;
  // Slashes are stripped before decoding, so an encoded leading "%2F" survives and the path stays
  // absolute.
  return percent_decode_lossy(uri_path.substr(start));
}

std::string stream_content_type(const std::string& resolved_path) {
  // ASCII lower-casing is enough here: no other character lower-cases to a
  // letter of these endings.
  std::string lower = resolved_path;
  for (auto& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ends_with(lower, ".mp4") || ends_with(lower, ".mov")) return "video/mp4";
  if (ends_with(lower, ".webm")) return "video/webm";
  return "application/octet-stream";
}

StreamPlan plan_stream_request(const std::string& uri_path, std::string_view range_header,
                               const std::optional<fs::path>& data_dir) {
  StreamPlan plan;
  if (!data_dir) return plan;  // 500

  const std::string decoded = decode_stream_path(uri_path);
  // The early returns below answer 404 unless they set another status.
  plan.status = 404;
  // realpath would stop at a NUL and name another file.
  if (decoded.empty() || decoded.find('\0') != std::string::npos) return plan;
  std::error_code ec;
  // Follows symlinks and "..", so the folder check below sees the real target. It also fails for a
  // missing file, which is why that is a 404 even outside the content folders.
  const fs::path resolved = fs::canonical(fs::path(decoded), ec);
  if (ec) return plan;

  bool inside = false;
  for (const char* folder : kContentFolders) {
    // The folder is resolved too; otherwise a data directory reached through a symlink would never
    // match the resolved path.
    inside = inside || starts_with_path(resolved, resolved_or_plain(*data_dir / folder));
  }
  if (!inside) {
    plan.status = 403;
    return plan;
  }

  FileHandle file(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return plan;  // 404
  struct stat st {};
  if (::fstat(file.get(), &st) != 0) {
    plan.status = 500;
    return plan;
  }
  if (!S_ISREG(st.st_mode)) return plan;  // a folder cannot be read: 404
  const auto size = static_cast<std::uint64_t>(st.st_size);

  plan.content_type = stream_content_type(resolved.string());
  // From here the plan owns the descriptor; on the returns above, file's destructor closes it.
  plan.file = std::move(file);
  plan.headers.emplace_back("Content-Type", plan.content_type);
  plan.headers.emplace_back("Accept-Ranges", "bytes");
  if (const auto range = parse_range(range_header, size)) {
    plan.status = 206;
    plan.offset = range->first;
    // Both ends are inclusive: 100-199 is 100 bytes.
    plan.length = range->last - range->first + 1;
    plan.headers.emplace_back("Content-Range", "bytes " + std::to_string(range->first) + "-" +
                                                   std::to_string(range->last) + "/" + std::to_string(size));
  } else {
    plan.status = 200;
    plan.offset = 0;
    plan.length = size;
  }
  plan.headers.emplace_back("Content-Length", std::to_string(plan.length));
  plan.headers.emplace_back("Access-Control-Allow-Origin", "*");
  return plan;
}

// pread may deliver less than asked, so the loop continues from what has arrived. A length of 0
// succeeds without reading, which is how empty files get through.
bool read_exact(int fd, std::uint64_t offset, std::uint8_t* out, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // error, or the file is shorter than promised
    done += static_cast<std::size_t>(n);
  }
  return true;
}

platform::SchemeResponse stream_error_response(int status) {
  platform::SchemeResponse r;
  r.status = status;
  return r;
}

platform::SchemeResponse handle_stream_request(const platform::SchemeRequest& request,
                                               const std::optional<fs::path>& data_dir) {
  try {
    // The view into find_header's temporary lasts until the end of this statement; the plan keeps
    // just numbers parsed from it.
    StreamPlan plan = plan_stream_request(request.path, find_header(request.headers, "Range"), data_dir);
    if (!plan.ok()) return stream_error_response(plan.status);
    platform::SchemeResponse r;
    r.body.resize(static_cast<std::size_t>(plan.length));
    if (!read_exact(plan.file.get(), plan.offset, r.body.data(), r.body.size())) return stream_error_response(500);
    r.status = plan.status;
    r.headers = std::move(plan.headers);
    return r;
  } catch (const std::exception&) {
    return stream_error_response(500);  // e.g. no memory for a huge file
  }
}

}  // namespace aul::stream
