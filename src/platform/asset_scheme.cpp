/*
 * Serves a file named by its absolute path: the path is decoded, resolved on disk, checked against
 * the given folders, and the file read whole into the response. A refusal carries a status and no
 * body: 403 for an existing path outside the folders, 500 for a failed read, 404 for the other
 * cases.
 */
#include "platform/asset_scheme.hpp"

#include <fstream>
#include <iterator>

#include "commands/file_commands.hpp"
#include "lib/interface_assets.hpp"

namespace aul::platform {

namespace fs = std::filesystem;

namespace {

SchemeResponse status_only(int status) {
  SchemeResponse r;
  r.status = status;
  return r;
}

std::string media_type_for(const std::string& path) {
  std::string lower = path;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".webm")) return "video/webm";
  if (ends(".mp4") || ends(".mov")) return "video/mp4";
  if (ends(".ogg") || ends(".oga")) return "audio/ogg";
  if (ends(".m4a")) return "audio/mp4";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".gif")) return "image/gif";
  // Types not listed above are left to the interface's own table, with the name already in lower
  // case.
  return content_type_for(lower);
}

}  // namespace

SchemeResponse serve_asset_request(const fs::path& data_dir, const std::vector<std::string>& folders,
                                   const std::string& request_path) {
  std::string encoded = request_path;
  while (!encoded.empty() && encoded.front() == '/') encoded.erase(0, 1);
  const std::string decoded = percent_decode_lossy(encoded);
  // System calls end a path at a NUL, so the file opened could differ from the path checked.
  if (decoded.empty() || decoded.find('\0') != std::string::npos) return status_only(404);
  const fs::path requested(decoded);
  // "/%2Fhome%2Fu%2Fa.jpg" decodes to "/home/u/a.jpg"; sent unencoded, it loses its leading slash
  // above and is refused as relative.
  if (!requested.is_absolute()) return status_only(404);

  std::error_code ec;
  // Also removes ".." and fails when nothing is there. The folder check must see this result, not
  // the path as requested.
  const fs::path resolved = fs::canonical(requested, ec);  // links followed
  if (ec) return status_only(404);
  bool inside = false;
  // With no folders given, inside stays false and every existing path gets 403.
  for (const auto& folder : folders) inside = inside || commands::is_inside(data_dir / folder, resolved);
  if (!inside) return status_only(403);
  if (!fs::is_regular_file(resolved, ec)) return status_only(404);

  std::ifstream in(resolved, std::ios::binary);
  if (!in) return status_only(404);
  SchemeResponse r;
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return status_only(500);
  r.headers = {{"Content-Type", media_type_for(resolved.string())}, {"Access-Control-Allow-Origin", "*"}};
  return r;
}

}  // namespace aul::platform
