/*
 * Helpers without shared state that need no window system: a header lookup, the wording of a size
 * refusal and a random token.
 */
#include "platform/platform.hpp"

#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace aul::platform {

std::string SchemeRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    // The sizes must match first, as std::equal reads as many characters of `name` as `key` has.
    // Of repeated headers the first wins.
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](unsigned char a, unsigned char b) {
          return std::tolower(a) == std::tolower(b);
        })) {
      return value;
    }
  }
  return {};
}

std::string answer_too_large(std::size_t size) {
  // Rounds up, so one byte over 64 MiB reads as 65 MiB and not as the limit itself.
  const auto mib = [](std::size_t n) { return std::to_string((n + (std::size_t{1} << 20) - 1) >> 20); };
  return "the answer is too large to send to the page: " + mib(size) + " MiB, over the limit of " +
         mib(kMaxAnswerBytes) + " MiB";
}

std::string random_token() {
  unsigned char raw[16];
  std::size_t got = 0;
  while (got < sizeof raw) {
    // getrandom may be interrupted or return fewer bytes than asked, so the loop continues from
    // what it has.
    const ssize_t n = ::getrandom(raw + got, sizeof raw - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    got += static_cast<std::size_t>(n);
  }
  static const char* hex = "0123456789abcdef";
  std::string token;
  for (unsigned char c : raw) {
    token += hex[c >> 4];
    token += hex[c & 15];
  }
  return token;
}

}  // namespace aul::platform
