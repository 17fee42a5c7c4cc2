#include "stream/stream.hpp"

#include "lib/app_config.hpp"

#include <cstdio>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/worker_pool.hpp"
#include "stream/media_server.hpp"
#include "stream/range.hpp"

namespace aul::stream {

namespace {

std::optional<std::filesystem::path> data_dir_of(const commands::AppHandle& handle) {
  auto dir = handle.app_data_dir();
  if (!dir) return std::nullopt;
  return dir.value();
}

}  // namespace

std::string register_stream_scheme(platform::Application& app, std::shared_ptr<const commands::AppHandle> handle) {
  app.register_scheme("stream", [handle](platform::SchemeRequest req, platform::SchemeResponder respond) {
    auto shared_respond = std::make_shared<platform::SchemeResponder>(std::move(respond));
    try {
      platform::WorkerPool::shared().post([handle, req = std::move(req), shared_respond] {
        (*shared_respond)(handle_stream_request(req, data_dir_of(*handle)));
      });
    } catch (const std::exception&) {
      // No worker to read the file: answer instead of stopping the program.
      (*shared_respond)(stream_error_response(500));
    }
  });

  // The media player of the webview loads only http, so audio and video go
  // through the loopback endpoint. It lives as long as the process.
  platform::Application* application = &app;
  MediaServerOptions options;
  options.data_dir = [handle] { return data_dir_of(*handle); };
  options.post_main = [application](std::function<void()> fn) { application->post(std::move(fn)); };
  options.schedule = [](std::function<void()> task) { platform::WorkerPool::shared().post(std::move(task)); };
  auto server = MediaServer::start(std::move(options));
  if (!server) {
    std::fprintf(stderr, "[stream] %s\n", server.error().message.c_str());
    return {};
  }
  // Left to the end of the process on purpose: workers may still post to it.
  const MediaServer* endpoint = server.value().release();
  app.add_document_start_script("window.__aulMediaEndpoint = " + nlohmann::json(endpoint->endpoint()).dump() + ";");
  return origin_of(endpoint->endpoint());
}

}  // namespace aul::stream
