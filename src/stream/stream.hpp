#pragma once
// The `stream` scheme: downloaded videos of the picture books, with byte ranges.
#include <memory>
#include <string>

#include "commands/dispatcher.hpp"
#include "platform/platform.hpp"

namespace aul::stream {

// Registers the scheme and starts the loopback media endpoint. Returns the
// endpoint's origin for the security policy; empty when it could not start.
std::string register_stream_scheme(platform::Application& app, std::shared_ptr<const commands::AppHandle> handle);

}  // namespace aul::stream
