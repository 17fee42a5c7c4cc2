#pragma once
// The asset scheme: "asset://localhost/" + the absolute path encoded as one
// URI component. It serves only files inside the given content folders of
// the application data directory; the database beside them stays out of reach.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace aul::platform {

SchemeResponse serve_asset_request(const std::filesystem::path& data_dir, const std::vector<std::string>& folders,
                                   const std::string& request_path);

}  // namespace aul::platform
