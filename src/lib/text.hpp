#pragma once
#include <string>
#include <string_view>

namespace aul {

// Bytes read as UTF-8, each maximal invalid sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

}  // namespace aul
