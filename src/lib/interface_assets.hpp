#pragma once
// The interface's files, built into the program as Brotli streams, and the
// server of the interface's own origin over them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace aul {

struct AssetEntry {
  const char* key;  // "/assets/index-abc.js": leading "/", as in the build folder
  const unsigned char* data;
  std::size_t size;
};

class InterfaceAssets {
 public:
  // `entries` sorted by key (the generator writes them so).
  InterfaceAssets(const AssetEntry* entries, std::size_t count, std::vector<std::string> script_hashes);

  // The uncompressed bytes, or nothing when the key is absent or does not decompress.
  std::optional<platform::Bytes> get(const std::string& key) const;
  // Script-src hashes for a document: the global ones (the document has no inline script).
  const std::vector<std::string>& script_hashes() const { return script_hashes_; }
  std::vector<std::string> keys() const;

  // The table generated from the built interface.
  static const InterfaceAssets& built_in();

 private:
  const AssetEntry* entries_;
  std::size_t count_;
  std::vector<std::string> script_hashes_;
};

// Percent-decodes byte by byte; invalid UTF-8 in the result becomes U+FFFD.
std::string percent_decode_lossy(const std::string& text);

std::string content_type_for(const std::string& key);

// Answers a request path of the own origin: the path, path.html,
// path/index.html, then the document. Documents carry `policy` with the
// script hashes added to script-src after 'self'.
platform::SchemeResponse serve_own_origin(const InterfaceAssets& assets, const std::string& request_path,
                                          const std::string& policy);

// Inserts the hashes after 'self' in the script-src directive.
std::string policy_with_hashes(const std::string& policy, const std::vector<std::string>& hashes);

}  // namespace aul
