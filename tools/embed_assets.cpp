// Build step: turns the interface's build folder into a C++ table of Brotli
// streams, with the SHA-256 source of every script module for the policy.
// Usage: embed_assets <dist dir> <output .cpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <brotli/encode.h>
#include <glib.h>

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> compress(const std::vector<unsigned char>& in) {
  std::size_t size = BrotliEncoderMaxCompressedSize(in.size());
  if (size == 0) size = in.size() + 1024;
  std::vector<unsigned char> out(size);
  if (!BrotliEncoderCompress(9, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, in.size(), in.data(), &size, out.data())) {
    std::fprintf(stderr, "embed_assets: compression failed\n");
    std::exit(1);
  }
  out.resize(size);
  return out;
}

std::string sha256_source(const std::vector<unsigned char>& bytes) {
  GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
  g_checksum_update(sum, bytes.data(), bytes.size());
  guint8 digest[32];
  gsize len = sizeof digest;
  g_checksum_get_digest(sum, digest, &len);
  g_checksum_free(sum);
  gchar* b64 = g_base64_encode(digest, len);
  std::string source = std::string("'sha256-") + b64 + "'";
  g_free(b64);
  return source;
}

std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: embed_assets <dist dir> <output.cpp>\n");
    return 2;
  }
  const fs::path dist = argv[1];
  if (!fs::is_regular_file(dist / "index.html")) {
    std::fprintf(stderr, "embed_assets: %s has no index.html; build the interface first\n", argv[1]);
    return 1;
  }
  std::vector<std::pair<std::string, fs::path>> files;
  for (const auto& e : fs::recursive_directory_iterator(dist)) {
    if (e.is_regular_file()) files.emplace_back("/" + e.path().lexically_relative(dist).generic_string(), e.path());
  }
  std::sort(files.begin(), files.end());

  std::ofstream out(argv[2], std::ios::binary);
  out << "// Generated from the interface's build folder. Do not edit.\n"
         "#include \"lib/interface_assets.hpp\"\n\nnamespace aul {\nnamespace {\n";
  std::vector<std::string> hashes;
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto raw = read_file(files[i].second);
    const auto packed = compress(raw);
    sizes.push_back(packed.size());
    const auto& key = files[i].first;
    if (key.size() > 3 && (key.compare(key.size() - 3, 3, ".js") == 0 || key.compare(key.size() - 4, 4, ".mjs") == 0)) {
      hashes.push_back(sha256_source(raw));
    }
    out << "const unsigned char kData" << i << "[] = {";
    for (std::size_t b = 0; b < packed.size(); ++b) {
      if (b % 24 == 0) out << "\n";
      out << static_cast<unsigned>(packed[b]) << ",";
    }
    out << "0};\n";
  }
  out << "const AssetEntry kEntries[] = {\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out << "  {\"" << escape(files[i].first) << "\", kData" << i << ", " << sizes[i] << "},\n";
  }
  out << "};\n}  // namespace\n\nconst InterfaceAssets& InterfaceAssets::built_in() {\n"
         "  static const InterfaceAssets assets(kEntries, sizeof kEntries / sizeof kEntries[0], {";
  for (const auto& h : hashes) out << "\"" << h << "\", ";
  out << "});\n  return assets;\n}\n\n}  // namespace aul\n";
  std::printf("embed_assets: %zu files, %zu script hashes\n", files.size(), hashes.size());
  return out ? 0 : 1;
}
