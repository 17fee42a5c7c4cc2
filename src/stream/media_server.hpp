#pragma once
// The loopback media endpoint. The webview's media player loads only http
// addresses, so downloaded audio and video are served from 127.0.0.1 on a
// random port, under a random per-process token, to requests whose Host names
// exactly that address. Bodies go out chunk by chunk as the client reads:
// memory per request stays a few chunks whatever the file or range size.
//
// Any local program can connect, so what a connection may hold is bounded:
// one that has not sent a whole request within `request_timeout`, or sits
// idle between requests past `idle_timeout`, is closed; and at most
// `max_connections` are held: a new one beyond it closes the one waiting
// longest for a request, or is itself closed when every held one is being
// answered. The bound keeps the program's own files and requests clear of the
// open-file limit.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lib/result.hpp"

namespace aul::stream {

struct MediaServerOptions {
  // Called on a worker; absent when the data directory cannot be resolved.
  std::function<std::optional<std::filesystem::path>()> data_dir;
  // Runs a task on the thread that started the server, later.
  std::function<void(std::function<void()>)> post_main;
  // Runs a task on a worker thread; may throw when it cannot.
  std::function<void(std::function<void()>)> schedule;
  std::size_t chunk_size = 256 * 1024;
  // Chunks read ahead of the socket per request.
  std::size_t chunks_ahead = 2;
  std::chrono::milliseconds request_timeout{10'000};
  std::chrono::milliseconds idle_timeout{30'000};
  // 0: an eighth of the open-file limit (each connection may hold a file
  // too), at least 4 and at most 64.
  std::size_t max_connections = 0;
};

class MediaServer {
 public:
  // Listens on 127.0.0.1, a port chosen by the system. Call on the thread
  // whose default main context runs the event loop.
  static Result<std::unique_ptr<MediaServer>> start(MediaServerOptions options);
  ~MediaServer();
  MediaServer(const MediaServer&) = delete;
  MediaServer& operator=(const MediaServer&) = delete;

  std::uint16_t port() const;
  const std::string& token() const;
  // "http://127.0.0.1:<port>/<token>"; a file's address is this, "/" and its
  // absolute path encoded as one URI component.
  std::string endpoint() const;

  struct Impl;

 private:
  explicit MediaServer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace aul::stream
