#include "platform/platform.hpp"

#include <algorithm>
#include <cctype>

namespace aul::platform {

std::string SchemeRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](unsigned char a, unsigned char b) {
          return std::tolower(a) == std::tolower(b);
        })) {
      return value;
    }
  }
  return {};
}

}  // namespace aul::platform
