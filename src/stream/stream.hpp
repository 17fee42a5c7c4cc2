#pragma once
// The `stream` scheme: downloaded videos of the picture books, with byte ranges.
#include <memory>

#include "commands/dispatcher.hpp"
#include "platform/platform.hpp"

namespace aul::stream {

void register_stream_scheme(platform::Application& app, std::shared_ptr<const commands::AppHandle> handle);

}  // namespace aul::stream
