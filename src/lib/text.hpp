#pragma once
#include <string>
#include <string_view>

namespace aul {

// Bytes read as UTF-8, each maximal invalid sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Bytes as one path segment of a URL: everything but letters, digits and
// "-._~" percent-encoded, so "/", "?", "#" and "%" cannot change the address.
std::string percent_encode_segment(std::string_view bytes);

}  // namespace aul
