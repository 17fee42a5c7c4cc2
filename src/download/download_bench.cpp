// Benchmark helper for bench/download_throughput.sh.
//   download_bench serve <dir>
//       Serves <dir> on 127.0.0.1 (keep-alive); "/api/books/<slug>/manifest/"
//       answers <dir>/<slug>.manifest.json. Prints "PORT <n>", runs until
//       stdin closes.
//   download_bench fetch <api base> <slug> <data dir>
//       Runs one book download and prints "seconds <s> files <n> failed <k>".
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "download/downloader.hpp"
#include "download/test_http_server.hpp"
#include "platform/worker_pool.hpp"

namespace fs = std::filesystem;
using namespace aul::download;

namespace {

// Tallies the final outcome of each file from the downloader's JSON events. Retries add nothing,
// since an event is sent only once a file is settled; a copy already on disk counts as done too,
// so a filled data directory skews the timing.
class CountingChannel : public aul::platform::Channel {
 public:
  void send(std::string text) override {
    auto event = nlohmann::json::parse(text);
    // Events can come from a pool thread once a retry has been scheduled.
    std::lock_guard<std::mutex> lock(mutex);
    if (event["event"] == "assetDone") ++done;
    if (event["event"] == "assetFailed") ++failed;
  }
  std::mutex mutex;
  int done = 0;
  int failed = 0;
};

// Runs the downloader's retry pauses on the process-wide pool, so a failed attempt resumes there
// and not on the calling thread.
class PoolScheduler : public Scheduler {
 public:
  void post_after(Millis delay, std::function<void()> task) override {
    aul::platform::WorkerPool::shared().post_after(delay, std::move(task));
  }
};

int serve(const fs::path& dir) {
  const std::string manifest_prefix = "/api/books/";
  testing::TestHttpServer server([&](const testing::TestRequest& request) {
    testing::TestResponse response;
    // With no query, find gives npos and the whole target is kept.
    std::string target = request.target.substr(0, request.target.find('?'));
    if (target.rfind(manifest_prefix, 0) == 0) {
      // "/api/books/abc/manifest/": the prefix is 11 long, the next slash is at 14, so the slug is
      // the 3 characters "abc".
      const std::string slug = target.substr(manifest_prefix.size(), target.find('/', manifest_prefix.size()) -
                                                                          manifest_prefix.size());
      response.file_path = (dir / (slug + ".manifest.json")).string();
    } else {
      response.file_path = (dir / target.substr(1)).string();
    }
    std::error_code ec;
    if (target.find("..") != std::string::npos || !fs::is_regular_file(response.file_path, ec)) {
      // Resetting also clears file_path, so the 404 names no file.
      response = {};
      response.status = 404;
    }
    return response;
  });
  // endl flushes, so a script reading through a pipe gets the port at once.
  std::cout << "PORT " << server.port() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  server.stop();
  return 0;
}

int fetch(const std::string& base, const std::string& slug, const fs::path& data_dir) {
  auto channel = std::make_shared<CountingChannel>();
  DownloadSettings settings;
  settings.api_base = base;
  DownloadEnvironment env;
  env.data_dir = [data_dir]() -> aul::Result<fs::path> { return data_dir; };
  env.scheduler = std::make_shared<PoolScheduler>();
  std::mutex mutex;
  std::condition_variable cv;
  bool finished = false;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  // The first attempts run inside this call, so the callback may fire before it returns; locking
  // the mutex earlier would deadlock.
  download_content({slug, "book", true, channel}, settings, env, [&](aul::Status status) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!status) error = status.error().message;
    finished = true;
    // Notifying under the lock keeps fetch from returning and destroying cv during the call.
    cv.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  cv.wait(lock, [&] { return finished; });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!error.empty()) {
    std::cerr << "download failed: " << error << "\n";
    return 1;
  }
  // Files that failed do not change the exit code; only a download that ended in error returns 1.
  std::printf("seconds %.3f files %d failed %d\n", seconds, channel->done, channel->failed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "serve" && argc == 3) return serve(argv[2]);
  if (mode == "fetch" && argc == 5) return fetch(argv[2], argv[3], argv[4]);
  std::cerr << "usage: download_bench serve <dir> | fetch <api base> <slug> <data dir>\n";
  return 2;
}
