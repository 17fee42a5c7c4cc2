/*
 * Answers requests for the interface's own pages from a table of Brotli-compressed files.
 * serve_own_origin() turns the request path into a few candidate keys, and the first one that
 * get() can find and unpack becomes the response. HTML pages also carry the security policy,
 * extended with the script hashes held beside the table. Each request unpacks its file anew;
 * nothing is cached.
 */
#include "lib/interface_assets.hpp"

#include <algorithm>
#include <cstring>

#include <brotli/decode.h>

#include "lib/text.hpp"

namespace aul {

// The table is kept by pointer, so it must outlive this object. A null table with count 0 is valid
// and simply finds nothing.
InterfaceAssets::InterfaceAssets(const AssetEntry* entries, std::size_t count, std::vector<std::string> script_hashes)
    : entries_(entries), count_(count), script_hashes_(std::move(script_hashes)) {}

// Uses a binary search, so the entries must be sorted by key in ascending order; an entry out of
// place may not be found.
std::optional<platform::Bytes> InterfaceAssets::get(const std::string& key) const {
  const AssetEntry* end = entries_ + count_;
  const AssetEntry* it = std::lower_bound(entries_, end, key,
                                          [](const AssetEntry& e, const std::string& k) { return e.key < k; });
  if (it == end || key != it->key) return std::nullopt;

  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  platform::Bytes out;
  std::size_t avail_in = it->size;
  const std::uint8_t* next_in = it->data;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  std::uint8_t buffer[1 << 16];
  // Goes round again only while the decoder has more output than the buffer holds. Success,
  // damaged data and input that ends too early all leave the loop.
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t avail_out = sizeof buffer;
    std::uint8_t* next_out = buffer;
    result = BrotliDecoderDecompressStream(state, &avail_in, &next_in, &avail_out, &next_out, nullptr);
    out.insert(out.end(), buffer, next_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Bytes left over after a complete stream count as damage too, so a caller never gets a partial
  // file.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || avail_in != 0) return std::nullopt;
  return out;
}

std::vector<std::string> InterfaceAssets::keys() const {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count_; ++i) keys.emplace_back(entries_[i].key);
  return keys;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Decodes once and leaves incomplete or invalid escapes as they are: "%41" gives "A", "%2541"
// gives "%41", and "a%2" stays "a%2". The resulting bytes may not be valid UTF-8, hence the last
// step.
std::string percent_decode_lossy(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      bytes += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return lossy_utf8(bytes);
}

std::string content_type_for(const std::string& key) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json"}, {".woff2", "font/woff2"}, {".woff", "font/woff"},
      {".webp", "image/webp"}, {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"}, {".ico", "image/x-icon"}, {".wav", "audio/wav"}, {".mp3", "audio/mpeg"},
      {".txt", "text/plain; charset=utf-8"},
  };
  std::string lower = key;
  // Lower-cased first, so "A.PNG" is found as ".png". The unsigned char keeps bytes above 127 from
  // reaching tolower() as negative numbers.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [ext, type] : kTypes) {
    if (ends_with(lower, ext)) return type;
  }
  return "application/octet-stream";
}

// Inserts the hashes right behind 'self': "script-src 'self'; frame-src x" becomes "script-src
// 'self' <hash>; frame-src x". A policy without that exact text is returned unchanged.
std::string policy_with_hashes(const std::string& policy, const std::vector<std::string>& hashes) {
  if (hashes.empty()) return policy;
  std::string joined;
  for (const auto& h : hashes) joined += " " + h;
  const std::string directive = "script-src 'self'";
  auto pos = policy.find(directive);
  if (pos == std::string::npos) return policy;
  return policy.substr(0, pos + directive.size()) + joined + policy.substr(pos + directive.size());
}

platform::SchemeResponse serve_own_origin(const InterfaceAssets& assets, const std::string& request_path,
                                          const std::string& policy) {
  std::string path = request_path;
  if (!path.empty() && path.back() == '/') path.pop_back();
  path = percent_decode_lossy(path);
  // Drops the leading slash, which the candidates below put back. "/" has already become empty and
  // stands for the start page.
  path = path.empty() ? "index.html" : path.substr(1);

  // "/book/" tries "/book", "/book.html", "/book/index.html" and last "/index.html". Because of
  // that last one, an unknown path gets the start page, and 404 is left for when even that can't
  // be read.
  for (const std::string& key : {"/" + path, "/" + path + ".html", "/" + path + "/index.html", std::string("/index.html")}) {
    auto bytes = assets.get(key);
    if (!bytes) continue;
    platform::SchemeResponse response;
    response.headers.emplace_back("Content-Type", content_type_for(key));
    if (ends_with(key, ".html") && !policy.empty()) {
      response.headers.emplace_back("Content-Security-Policy", policy_with_hashes(policy, assets.script_hashes()));
    }
    response.body = std::move(*bytes);
    return response;
  }
  platform::SchemeResponse missing;
  missing.status = 404;
  return missing;
}

}  // namespace aul
