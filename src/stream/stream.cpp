#include "stream/stream.hpp"

namespace aul::stream {

// The media endpoint lands with the download work; until then no scheme is registered.
void register_stream_scheme(platform::Application&, std::shared_ptr<const commands::AppHandle>) {}

}  // namespace aul::stream
