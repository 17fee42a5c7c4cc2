#pragma once
// download_content: fetches an item's manifest, picks its files and copies
// them one by one into <data dir>/<kind>/<slug>/, reporting each step as an
// event on the page's channel.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commands/dispatcher.hpp"
#include "download/http_client.hpp"
#include "download/manifest.hpp"
#include "platform/platform.hpp"

namespace aul::download {

// Selection of the manifest's files.
// (stem, lower-cased extension) of the URL's path split at its last "."; none
// when the URL does not parse or its path has no ".".
std::optional<std::pair<std::string, std::string>> split_url_extension(const std::string& url);
std::set<std::string> collect_webm_stems(const std::vector<ManifestAsset>& files);
std::vector<ManifestAsset> drop_mp4_twins(const std::vector<ManifestAsset>& files, const std::set<std::string>& stems);
std::vector<ManifestAsset> prefer_webm_over_mp4(const std::vector<ManifestAsset>& files);
std::vector<ManifestAsset> drop_video_assets(const std::vector<ManifestAsset>& files);

// Where a file of the manifest lands inside the item's content directory.
std::filesystem::path local_path_for_url(const std::filesystem::path& content_dir, const std::string& url);

using SteadyClock = std::chrono::steady_clock;
using NowFn = std::function<SteadyClock::time_point()>;

// The running counters of one download and the throttle of its "progress" events.
class DownloadProgress {
 public:
  DownloadProgress(std::shared_ptr<platform::Channel> channel, std::optional<std::uint64_t> total_bytes,
                   std::uint64_t total_assets, NowFn now);

  void send(const std::string& event_text);
  // "started", then the throttle starts counting.
  void start();
  // The file now in hand and its declared size. While its bytes pass that
  // size the total grows with them, so no figure runs past the total.
  void begin_file(std::optional<std::uint64_t> declared);
  // At most one "progress" per 100 ms while bytes of `url` arrive.
  void emit_progress(const std::string& url, std::uint64_t written);
  // The file in hand is finished with `size` bytes: counted, and the total
  // holds that size in place of the declared one.
  void file_done(std::uint64_t size);
  // The closing "progress", whatever the time since the last one.
  void finish();

  // The declared sizes' sum, each finished file's by its real size.
  std::optional<std::uint64_t> total_bytes;
  std::uint64_t total_assets = 0;
  std::uint64_t bytes_done = 0;
  std::uint64_t assets_done = 0;

 private:
  std::shared_ptr<platform::Channel> channel_;
  NowFn now_;
  SteadyClock::time_point last_emit_;
  std::optional<std::uint64_t> declared_;  // of the file in hand
};

// The longest body taken for a file of no usable declared size (none, or a
// size past this one, as a manifest's 2^64 - 1): 4 GiB holds a two-hour film
// in full HD (about 3.6 GB at 4 Mbit/s), far beyond any picture, narration or
// sign-language clip of a book or booklet (a few megabytes each).
inline constexpr std::uint64_t kLargestFile = std::uint64_t{4} << 30;

// The longest body taken for a file declared at `declared` bytes: the
// declared size is not trusted to the byte (a file replaced on the server
// keeps its old size in the manifest), but a body may not pass four times
// that size, or 1 MiB more for a small file, nor kLargestFile.
std::uint64_t largest_body(std::uint64_t declared, std::uint64_t largest_file = kLargestFile);

// Bytes the file system holding `path` still has for this user; none when it cannot be told.
std::optional<std::uint64_t> disk_free_space(const std::filesystem::path& path);

// Runs a task later without holding a thread while it waits.
class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual void post_after(Millis delay, std::function<void()> task) = 0;
};

struct DownloadSettings {
  std::string api_base;  // scheme and host, no trailing slash
  Millis connect_timeout{15000};
  Millis read_timeout{30000};      // wait for the head and for each piece of a body
  // A file's attempt that moves fewer bytes than this in any such stretch ends
  // (a weak or dying link that sends a byte now and then): a real slow link
  // moves kilobytes a second.
  std::size_t low_speed_bytes = 1024;
  Millis low_speed_time{30000};
  // From a file's request to its first body byte: a connection and a head's
  // wait. Head bytes alone (a head sent a line at a time) do not keep it going.
  Millis first_byte_timeout{45000};
  // This many files in a row that failed because their data stopped or
  // crawled (the time-outs and the floor) mean the connection itself has
  // stalled: the files not tried yet fail at once, so the download ends in
  // minutes rather than taking each file's attempts one after another. 0: never.
  int stalled_files = 2;
  Millis manifest_timeout{30000};  // whole manifest request
  Millis first_pause{700};         // after attempt n the pause is n times this
  std::uint64_t largest_file = kLargestFile;
};

struct DownloadRequest {
  std::string slug;
  std::string kind;
  bool include_sign_language = false;
  std::shared_ptr<platform::Channel> channel;
};

struct DownloadEnvironment {
  std::function<Result<std::filesystem::path>()> data_dir;
  std::shared_ptr<Scheduler> scheduler;
  NowFn now = [] { return SteadyClock::now(); };
  std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> free_space = disk_free_space;
  // The diagnostic log: one line, without its "[download] " mark.
  std::function<void(const std::string&)> log = [](const std::string& line) {
    std::fprintf(stderr, "[download] %s\n", line.c_str());
  };
};

// Text of the refusal of a second download of the same item while one runs.
std::string busy_message(const std::string& slug);

// Starts the download on the calling thread; `done` runs once, possibly
// later and on another thread, with the early failure's text or success.
void download_content(DownloadRequest request, DownloadSettings settings, DownloadEnvironment environment,
                      std::function<void(Status)> done);

void add_download_commands(commands::CommandDispatcher& dispatcher, DownloadSettings settings);
// With the build's API base.
void add_download_commands(commands::CommandDispatcher& dispatcher);

}  // namespace aul::download
