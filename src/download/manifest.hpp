#pragma once
// The records that cross the download's borders: the manifest read from the
// content API and the events written to the page's channel.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.hpp"

namespace aul::download {

struct ManifestAsset {
  std::string url;
  std::string kind;
  std::optional<std::uint64_t> size_bytes;
};

struct ManifestResponse {
  std::string slug;
  std::string version;
  std::vector<ManifestAsset> assets;
};

// One JSON document, objects (unknown keys skipped, known keys once) or the
// positional arrays [slug, version, assets] and [url, kind(, size_bytes)].
Result<ManifestResponse> parse_manifest(std::string_view text);

// Events, as compact JSON texts {"event": ..., "data": {...}}.
std::string started_event(std::uint64_t total_assets, std::optional<std::uint64_t> total_bytes);
std::string progress_event(std::uint64_t downloaded_bytes, std::optional<std::uint64_t> total_bytes,
                           std::uint64_t assets_done, std::uint64_t total_assets, const std::string& current_asset);
std::string asset_done_event(const std::string& url, const std::string& local_path, std::uint64_t size_bytes,
                             bool skipped);
std::string asset_failed_event(const std::string& url, const std::string& message);
std::string complete_event(const std::string& slug, const std::vector<std::string>& failed_assets);
std::string error_event(const std::string& message);

}  // namespace aul::download
