/*
 * Builds a new string from raw bytes in one pass, either repairing UTF-8 or percent-encoding for a
 * URL. Neither function reports failure: whatever the bytes, there is a result, and empty input
 * gives an empty string.
 */
#include "lib/text.hpp"

namespace aul {

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  static const char* kReplacement = "\xEF\xBF\xBD";
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t len = 0;
    // Bounds for the second byte alone. E0 and F0 raise lo to shut out overlong forms; ED lowers
    // hi to shut out surrogates, F4 to stay within U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c == 0xE0) {
      len = 3, lo = 0xA0;
    } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
      len = 3;
    } else if (c == 0xED) {
      len = 3, hi = 0x9F;
    } else if (c == 0xF0) {
      len = 4, lo = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
      len = 4;
    } else if (c == 0xF4) {
      len = 4, hi = 0x8F;
    }
    // len is still 0 for 80 to C1 and F5 to FF, which cannot start a sequence. Only one byte is
    // skipped, so in E0 41 the "A" survives.
    if (len == 0 || i + 1 >= n || s[i + 1] < lo || s[i + 1] > hi) {
      out += kReplacement;  // a lone bad byte
      ++i;
      continue;
    }
    std::size_t j = i + 2;
    while (j < i + len && j < n && s[j] >= 0x80 && s[j] <= 0xBF) ++j;
    // E2 82 41 stops with j at 2 instead of 3: one replacement stands for E2 82, and "A" is read
    // next.
    if (j == i + len) {
      out.append(bytes.data() + i, len);
    } else {
      out += kReplacement;  // one for the whole truncated sequence
    }
    i = j;
  }
  return out;
}

std::string percent_encode_segment(std::string_view bytes) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  // Unsigned, or bytes above 7F could give a negative index into kHex.
  for (const unsigned char c : bytes) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace aul
