#include "download/downloader.hpp"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>

#include "commands/file_commands.hpp"
#include "lib/build_settings.hpp"
#include "lib/text.hpp"
#include "platform/worker_pool.hpp"

namespace aul::download {

namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 3;
// The body is gathered into writes of this size; the disk's write-back is
// started every kWritebackStep bytes, so the closing flush has little left.
constexpr std::size_t kWriteChunk = std::size_t{1} << 20;
constexpr std::uint64_t kWritebackStep = std::uint64_t{8} << 20;
constexpr long kReceiveBuffer = 512L * 1024;
// A manifest lists a few hundred files at most; a larger body is not read on.
constexpr std::size_t kMaxManifestBytes = std::size_t{8} << 20;
constexpr const char* kOffline =
    "Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.";

// Items with a download running in this process, as "kind/slug".
std::mutex running_mutex;
std::set<std::string> running_items;

class RunningClaim {
 public:
  explicit RunningClaim(std::string key) : key_(std::move(key)) {}
  ~RunningClaim() { release(); }
  RunningClaim(const RunningClaim&) = delete;
  RunningClaim& operator=(const RunningClaim&) = delete;

  static std::unique_ptr<RunningClaim> try_claim(const std::string& key) {
    std::lock_guard<std::mutex> lock(running_mutex);
    if (!running_items.insert(key).second) return nullptr;
    return std::make_unique<RunningClaim>(key);
  }
  void release() {
    if (released_) return;
    released_ = true;
    std::lock_guard<std::mutex> lock(running_mutex);
    running_items.erase(key_);
  }

 private:
  std::string key_;
  bool released_ = false;
};

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// Counters never wrap: a sum past the largest value stays there.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? UINT64_MAX : sum;
}

// The sum of the declared sizes; none when any is unknown, or when it would not fit.
std::optional<std::uint64_t> declared_total(const std::vector<ManifestAsset>& files) {
  if (files.empty()) return std::nullopt;
  std::uint64_t sum = 0;
  for (const auto& f : files) {
    if (!f.size_bytes || __builtin_add_overflow(sum, *f.size_bytes, &sum)) return std::nullopt;
  }
  return sum;
}

std::string system_error_text(int code) { return std::generic_category().message(code); }

// Saturating like saturating_add.
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  return __builtin_mul_overflow(a, b, &product) ? UINT64_MAX : product;
}

// A file's address for the log: without its query, which may carry a signature.
std::string log_address(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// The length of a whole file at `path` (links followed), or none when
// there is none or it is empty. Files reach their final path only by a
// rename of a finished ".part", so nothing there is torn.
std::optional<std::uint64_t> present_length(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0) return std::nullopt;
  return size;
}

// No other file of the download can be written either: it stops at once.
bool is_disk_full(int code) { return code == ENOSPC || code == EDQUOT; }

std::string disk_full_message(const std::string& detail) {
  return "No queda espacio en el disco: la descarga se detuvo. Libera espacio e intenta de nuevo. (" + detail + ")";
}

// The refusal before the first file: nothing was stopped, it never started.
std::string no_room_message(const std::string& detail) {
  return "No queda espacio en el disco: la descarga no pudo empezar. Libera espacio e intenta de nuevo. (" + detail + ")";
}

bool is_success(long status) { return status >= 200 && status <= 299; }

// All of the bytes, or the error text of the failed write (and its errno in `code`).
std::optional<std::string> write_all(int fd, const char* data, std::size_t size, int& code) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    code = n == 0 ? 0 : errno;
    if (n <= 0) return "escritura: " + (n == 0 ? std::string("write accepted nothing") : system_error_text(code));
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// The local path must name something strictly inside the content directory,
// given with its links resolved (`root`, taken once per download).
bool stays_inside(const fs::path& content_dir, const fs::path& root, const fs::path& local) {
  if (root.empty() || !commands::is_inside(content_dir, local)) return false;
  std::error_code ec;
  const auto path = fs::weakly_canonical(local, ec);
  return !ec && path != root && path.filename() != "";
}

class PoolScheduler : public Scheduler {
 public:
  explicit PoolScheduler(platform::WorkerPool& pool) : pool_(pool) {}
  void post_after(Millis delay, std::function<void()> task) override { pool_.post_after(delay, std::move(task)); }

 private:
  platform::WorkerPool& pool_;
};

class DownloadJob : public std::enable_shared_from_this<DownloadJob> {
 public:
  DownloadJob(DownloadRequest request, DownloadSettings settings, DownloadEnvironment environment,
              std::function<void(Status)> done)
      : request_(std::move(request)),
        settings_(std::move(settings)),
        env_(std::move(environment)),
        done_(std::move(done)) {}

  void start() {
    const auto& kind = request_.kind;
    const auto& slug = request_.slug;
    const char* segment = kind == "book" ? "books" : kind == "fasciculo" ? "fasciculos" : nullptr;
    if (!segment) return fail("unknown kind: " + kind);
    // The slug becomes a folder name: refuse what delete_download refuses.
    if (!commands::is_valid_slug(slug)) return fail("invalid slug: " + slug);
    claim_ = RunningClaim::try_claim(kind + "/" + slug);
    if (!claim_) return fail(busy_message(slug));

    const std::string manifest_url =
        settings_.api_base + "/api/" + segment + "/" + percent_encode_segment(slug) + "/manifest/";
    auto client = HttpClient::create(settings_.connect_timeout);
    if (!client) return fail("no se pudo crear cliente HTTP: " + client.error().message);
    client_.emplace(std::move(client.value()));

    std::string body;
    HttpRequest request;
    request.url = manifest_url;
    request.total_timeout = settings_.manifest_timeout;
    request.read_timeout = settings_.read_timeout;
    request.max_body = kMaxManifestBytes;
    HttpCallbacks callbacks;
    callbacks.on_head = [](long status) { return is_success(status); };
    callbacks.on_data = [&body](const char* data, std::size_t size) {
      body.append(data, size);
      return true;
    };
    const auto outcome = client_->perform(request, callbacks);
    if (!outcome.head_received) {
      if (outcome.failure == Failure::Timeout || outcome.failure == Failure::Connect) return fail(kOffline);
      return fail("Error de red al obtener el manifest: " + outcome.description);
    }
    if (!is_success(outcome.status)) return fail("manifest HTTP " + status_text(outcome.status) + " para " + slug);
    if (outcome.failure == Failure::TooLarge) return fail("no se pudo leer el manifest (¿conexión?): el manifest supera 8 MiB");
    if (!outcome.ok()) return fail("no se pudo leer el manifest (¿conexión?): " + outcome.description);
    auto manifest = parse_manifest(body);
    if (!manifest) return fail("no se pudo leer el manifest (¿conexión?): " + manifest.error().message);

    files_ = prefer_webm_over_mp4(manifest.value().assets);
    if (!request_.include_sign_language) files_ = drop_video_assets(files_);
    oversized_.assign(files_.size(), false);
    for (std::size_t i = 0; i < files_.size(); ++i) {
      auto& size = files_[i].size_bytes;
      if (size && *size > settings_.largest_file) {
        size.reset();  // no real file is that large
        oversized_[i] = true;
      }
    }
    const auto total_bytes = declared_total(files_);

    auto data_dir = env_.data_dir ? env_.data_dir() : Result<fs::path>(Error{"no application handle"});
    if (!data_dir) return fail(commands::format_app_data_dir_error(data_dir.error().message));
    content_dir_ = data_dir.value() / kind / slug;
    std::error_code ec;
    fs::create_directories(content_dir_, ec);
    if (ec) return fail("failed to create base dir: " + ec.message());
    // Left empty when it cannot be resolved: every file is then refused.
    canonical_dir_ = fs::weakly_canonical(content_dir_, ec);
    if (ec) canonical_dir_.clear();
    // A download that cannot fit is refused before its first byte, not when the disk is full.
    const auto needed = bytes_to_write();
    const auto free = env_.free_space ? env_.free_space(content_dir_) : std::nullopt;
    if (free && needed > *free) {
      return fail(no_room_message("se necesitan " + std::to_string(needed) + " bytes y quedan " +
                                  std::to_string(*free) + " libres"));
    }

    progress_.emplace(request_.channel, total_bytes, files_.size(), env_.now);
    progress_->start();
    resume();
  }

 private:
  void fail(const std::string& message) {
    if (request_.channel) request_.channel->send(error_event(message));
    end(Error{message});
  }

  void end(Status status) {
    client_.reset();
    if (claim_) claim_->release();
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(std::move(status));
  }

  // The file loop. Returns when a pause is scheduled; the timer calls it again.
  void resume() {
    while (index_ < files_.size()) {
      if (transfers_cancelled()) return end(Error{"descarga cancelada al cerrar"});
      const std::string& url = files_[index_].url;
      if (attempt_ == 0) {
        const auto declared = files_[index_].size_bytes;
        progress_->begin_file(declared);
        present_.reset();
        local_ = local_path_for_url(content_dir_, url);
        if (!stays_inside(content_dir_, canonical_dir_, local_)) {
          failed_file("ruta local fuera de la carpeta del contenido: " + commands::path_text(local_));
          continue;
        }
        present_ = present_length(local_);
        // A copy of another size than declared may be an old one: fetched
        // again, once per download, and kept if the new one cannot be had.
        if (present_ && (!declared || *declared == *present_ || fetched_.count(local_))) {
          keep_present();
          continue;
        }
        if (present_) {
          env_.log(log_address(url) + ": the copy on disk has " + std::to_string(*present_) +
                   " bytes, the manifest declares " + std::to_string(*declared) + "; fetching it again");
        }
        // A server that could not be reached at all fails the rest of its files at once.
        const auto origin = url_origin(url);
        if (origin && unreachable_.count(*origin)) {
          give_up(unreachable_[*origin]);
          continue;
        }
        if (settings_.stalled_files > 0 && stalled_run_ >= settings_.stalled_files) {
          give_up("sin intentar: la conexión se detuvo (" + stall_text_ + ")");
          continue;
        }
        std::error_code ec;
        // Files of one folder follow one another in a manifest: its folders are made once.
        if (local_.parent_path() != made_dir_) {
          fs::create_directories(local_.parent_path(), ec);
          if (ec) {
            give_up("crear directorio: " + ec.message());
            continue;
          }
          made_dir_ = local_.parent_path();
        }
        fetched_.insert(local_);
        attempt_ = 1;
      }
      auto result = attempt(url);
      if (result) {
        stalled_run_ = 0;
        progress_->file_done(result.value());
        progress_->send(asset_done_event(url, commands::path_text(local_), result.value(), false));
        next_file();
        continue;
      }
      if (transfers_cancelled()) return end(Error{"descarga cancelada al cerrar"});
      if (disk_full_) {
        failed_.push_back(url);
        progress_->send(asset_failed_event(url, result.error().message));
        return fail(disk_full_message(result.error().message));
      }
      if (attempt_ < kAttempts) {
        const auto pause = settings_.first_pause * attempt_;
        ++attempt_;
        env_.scheduler->post_after(pause, [self = shared_from_this()] { self->resume(); });
        return;
      }
      if (server_unreachable_) {
        if (auto origin = url_origin(url)) unreachable_[*origin] = result.error().message;
      }
      if (timed_out_) {
        stall_text_ = result.error().message;
        if (++stalled_run_ == settings_.stalled_files) {
          env_.log(std::to_string(stalled_run_) + " files in a row stopped or crawled (" + stall_text_ +
                   "); the files not tried yet fail without a request");
        }
      } else {
        stalled_run_ = 0;  // the server answered
      }
      give_up(result.error().message);
    }
    progress_->finish();
    progress_->send(complete_event(request_.slug, failed_));
    end(ok_status());
  }

  // The declared sizes of the files the loop will fetch: not those already
  // there at their declared size, nor (unknown) those of no declared size.
  // A size declared past the largest file counts as the largest file, the
  // most its body may take.
  std::uint64_t bytes_to_write() const {
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const auto& f = files_[i];
      if (!f.size_bytes && !oversized_[i]) continue;
      const auto present = present_length(local_path_for_url(content_dir_, f.url));
      // A copy there is kept whatever its length when the size is not usable.
      if (present && (oversized_[i] || *present == *f.size_bytes)) continue;
      sum = saturating_add(sum, oversized_[i] ? settings_.largest_file : *f.size_bytes);
    }
    return sum;
  }

  void next_file() {
    ++index_;
    attempt_ = 0;
  }

  void keep_present() {
    progress_->file_done(*present_);
    progress_->send(asset_done_event(files_[index_].url, commands::path_text(local_), *present_, true));
    next_file();
  }

  // The file could not be fetched: a whole copy already there still serves.
  void give_up(const std::string& message) {
    if (!present_) return failed_file(message);
    env_.log(log_address(files_[index_].url) + ": fetching it again failed (" + message +
             "); the copy on disk is kept");
    keep_present();
  }

  void failed_file(const std::string& message) {
    made_dir_.clear();  // a folder removed meanwhile is made again for the next file
    failed_.push_back(files_[index_].url);
    progress_->send(asset_failed_event(files_[index_].url, message));
    next_file();
  }

  Result<std::uint64_t> attempt(const std::string& url) {
    disk_full_ = false;
    const fs::path part = local_.string() + ".part";
    // The transfer, not the manifest, says when a body is whole; the declared size only bounds it.
    const auto declared = files_[index_].size_bytes;
    UniqueFd file;
    std::uint64_t written = 0;
    std::vector<char> pending;         // received, not yet written
    std::uint64_t on_disk = 0;         // written to the file
    std::uint64_t writeback_from = 0;  // where the write-back was not started yet
    std::optional<std::string> own_error;  // a failure of ours that stopped the transfer
    bool bad_status = false;

    HttpRequest request;
    request.url = url;
    request.read_timeout = settings_.read_timeout;
    request.low_speed_bytes = settings_.low_speed_bytes;
    request.low_speed_time = settings_.low_speed_time;
    request.first_byte_timeout = settings_.first_byte_timeout;
    request.receive_buffer = kReceiveBuffer;
    request.max_body = static_cast<std::size_t>(declared ? largest_body(*declared, settings_.largest_file)
                                                         : settings_.largest_file);
    auto drain = [&] {
      if (pending.empty()) return true;
      int code = 0;
      if (auto failure = write_all(file.get(), pending.data(), pending.size(), code)) {
        own_error = std::move(failure);
        disk_full_ = is_disk_full(code);
        return false;
      }
      on_disk += pending.size();
      pending.clear();
      if (on_disk - writeback_from >= kWritebackStep) {
        // Only a hint to start writing; any error shows at the closing flush.
        ::sync_file_range(file.get(), static_cast<off64_t>(writeback_from),
                          static_cast<off64_t>(on_disk - writeback_from), SYNC_FILE_RANGE_WRITE);
        writeback_from = on_disk;
      }
      return true;
    };
    HttpCallbacks callbacks;
    callbacks.on_head = [&](long status) {
      if (!is_success(status)) {
        bad_status = true;
        return false;
      }
      const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) {
        disk_full_ = is_disk_full(errno);
        own_error = "crear " + commands::path_text(part) + ": " + system_error_text(errno);
        return false;
      }
      file.reset(fd);
      pending.reserve(declared ? static_cast<std::size_t>(std::min<std::uint64_t>(*declared, kWriteChunk)) : kWriteChunk);
      return true;
    };
    callbacks.on_data = [&](const char* data, std::size_t size) {
      pending.insert(pending.end(), data, data + size);
      if (pending.size() >= kWriteChunk && !drain()) return false;
      written += size;
      progress_->emit_progress(url, written);
      return true;
    };
    const auto outcome = client_->perform(request, callbacks);
    server_unreachable_ = !outcome.head_received && outcome.failure == Failure::Connect;
    timed_out_ = outcome.failure == Failure::Timeout;

    auto discard = [&] {
      file.reset();
      std::error_code ignored;
      fs::remove(part, ignored);  // best effort
    };
    if (bad_status) return Error{"HTTP " + status_text(outcome.status)};
    if (outcome.failure == Failure::TooLarge) {
      if (file.get() >= 0) discard();
      if (!declared) return Error{"archivo demasiado grande: más de " + std::to_string(request.max_body) + " bytes"};
      return Error{"tamaño muy superior al del manifest: más de " + std::to_string(request.max_body) + " bytes, " +
                   std::to_string(*declared) + " declarados"};
    }
    if (outcome.ok() && !own_error && file.get() >= 0) drain();
    if (own_error) {
      if (file.get() >= 0) discard();
      return Error{*own_error};
    }
    if (!outcome.ok()) {
      if (!outcome.head_received) return Error{"red: " + outcome.description};
      discard();
      return Error{"lectura: " + outcome.description};
    }
    if (file.get() < 0) return Error{"red: no response"};
    if (written == 0) {
      discard();
      return Error{"respuesta vacía (0 bytes)"};
    }
    const bool differs = declared && written != *declared;
    // A body that ended with its connection is whole only if it has the declared length.
    if (differs && !outcome.body_delimited) {
      discard();
      return Error{"tamaño distinto del manifest: " + std::to_string(written) + " bytes recibidos, " +
                   std::to_string(*declared) + " declarados"};
    }
    if (::fdatasync(file.get()) != 0) {
      disk_full_ = is_disk_full(errno);
      const std::string why = system_error_text(errno);
      discard();
      return Error{"sync: " + why};
    }
    file.reset();
    std::error_code ec;
    fs::rename(part, local_, ec);
    if (ec) return Error{"rename " + commands::path_text(part) + ": " + ec.message()};
    if (differs) {
      env_.log(log_address(url) + ": " + std::to_string(written) + " bytes received, the manifest declares " +
               std::to_string(*declared) + "; the file is kept as received");
    }
    return written;
  }

  DownloadRequest request_;
  DownloadSettings settings_;
  DownloadEnvironment env_;
  std::function<void(Status)> done_;
  std::unique_ptr<RunningClaim> claim_;
  std::optional<HttpClient> client_;  // one per call: connections are reused file to file
  std::optional<DownloadProgress> progress_;
  std::vector<ManifestAsset> files_;
  fs::path content_dir_;
  fs::path canonical_dir_;  // content_dir_ with its links resolved
  fs::path made_dir_;       // the folder made last for a file
  std::vector<std::string> failed_;
  std::size_t index_ = 0;
  int attempt_ = 0;  // 0: the file in hand has not been examined yet
  fs::path local_;
  std::optional<std::uint64_t> present_;  // the length of a whole copy of the file in hand already there
  std::set<fs::path> fetched_;            // local paths fetched (or tried) in this download
  bool disk_full_ = false;                             // the last attempt found no room on the disk
  bool server_unreachable_ = false;                    // the last attempt found no server to talk to
  bool timed_out_ = false;                             // the last attempt's data stopped or crawled
  int stalled_run_ = 0;                                // files in a row that failed so
  std::string stall_text_;                             // the last such file's failure
  std::vector<bool> oversized_;                        // per file: a declared size past the largest file
  std::map<std::string, std::string> unreachable_;     // origin -> the text its files fail with
};

}  // namespace

std::optional<std::pair<std::string, std::string>> split_url_extension(const std::string& url) {
  auto path = url_path(url);
  if (!path) return std::nullopt;
  const auto dot = path->rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return std::make_pair(path->substr(0, dot), unicode_lower(path->substr(dot + 1)));
}

std::set<std::string> collect_webm_stems(const std::vector<ManifestAsset>& files) {
  std::set<std::string> stems;
  for (const auto& f : files) {
    auto split = split_url_extension(f.url);
    if (split && split->second == "webm") stems.insert(split->first);
  }
  return stems;
}

std::vector<ManifestAsset> drop_mp4_twins(const std::vector<ManifestAsset>& files, const std::set<std::string>& stems) {
  std::vector<ManifestAsset> kept;
  for (const auto& f : files) {
    auto split = split_url_extension(f.url);
    if (split && split->second == "mp4" && stems.count(split->first)) continue;
    kept.push_back(f);
  }
  return kept;
}

std::vector<ManifestAsset> prefer_webm_over_mp4(const std::vector<ManifestAsset>& files) {
  return drop_mp4_twins(files, collect_webm_stems(files));
}

std::vector<ManifestAsset> drop_video_assets(const std::vector<ManifestAsset>& files) {
  std::vector<ManifestAsset> kept;
  for (const auto& f : files) {
    if (f.kind != "video") kept.push_back(f);
  }
  return kept;
}

fs::path local_path_for_url(const fs::path& content_dir, const std::string& url) {
  if (auto path = url_path(url)) {
    const auto start = path->find_first_not_of('/');
    return content_dir / (start == std::string::npos ? std::string() : path->substr(start));
  }
  const auto start = url.find_first_not_of('/');
  std::string name = start == std::string::npos ? std::string() : url.substr(start);
  for (auto& c : name) {
    if (c == '/') c = '_';
  }
  return content_dir / name;
}

DownloadProgress::DownloadProgress(std::shared_ptr<platform::Channel> channel, std::optional<std::uint64_t> total,
                                   std::uint64_t assets, NowFn now)
    : total_bytes(total), total_assets(assets), channel_(std::move(channel)), now_(std::move(now)) {}

void DownloadProgress::send(const std::string& event_text) {
  // A channel whose page has gone drops events; the download goes on.
  if (channel_) channel_->send(event_text);
}

void DownloadProgress::start() {
  send(started_event(total_assets, total_bytes));
  bytes_done = 0;
  assets_done = 0;
  last_emit_ = now_();
}

void DownloadProgress::begin_file(std::optional<std::uint64_t> declared) { declared_ = declared; }

void DownloadProgress::emit_progress(const std::string& url, std::uint64_t written) {
  const auto now = now_();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_emit_).count();
  if (elapsed < 100) return;
  last_emit_ = now;
  auto total = total_bytes;
  if (total && declared_ && written > *declared_) total = saturating_add(*total, written - *declared_);
  send(progress_event(saturating_add(bytes_done, written), total, assets_done, total_assets, url));
}

void DownloadProgress::file_done(std::uint64_t size) {
  bytes_done = saturating_add(bytes_done, size);
  assets_done += 1;
  // The total holds this file's declared size (it is the sum of them all).
  if (total_bytes && declared_) total_bytes = saturating_add(*total_bytes - std::min(*total_bytes, *declared_), size);
  declared_.reset();
}

std::uint64_t largest_body(std::uint64_t declared, std::uint64_t largest_file) {
  return std::min(std::max(saturating_mul(declared, 4), saturating_add(declared, std::uint64_t{1} << 20)),
                  std::max(declared, largest_file));
}

std::optional<std::uint64_t> disk_free_space(const fs::path& path) {
  struct statvfs info{};
  if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  return saturating_mul(static_cast<std::uint64_t>(info.f_bavail), static_cast<std::uint64_t>(info.f_frsize));
}

void DownloadProgress::finish() { send(progress_event(bytes_done, total_bytes, assets_done, total_assets, "")); }

std::string busy_message(const std::string& slug) { return "Ya hay una descarga en curso para " + slug + "."; }

void download_content(DownloadRequest request, DownloadSettings settings, DownloadEnvironment environment,
                      std::function<void(Status)> done) {
  auto job = std::make_shared<DownloadJob>(std::move(request), std::move(settings), std::move(environment),
                                           std::move(done));
  job->start();
}

void add_download_commands(commands::CommandDispatcher& dispatcher, DownloadSettings settings) {
  using commands::ArgType;
  dispatcher.add({"download_content",
                  {{"slug", ArgType::Text},
                   {"kind", ArgType::Text},
                   {"includeSignLanguage", ArgType::Boolean},
                   {"onEvent", ArgType::Channel}},
                  nullptr,
                  [settings](const commands::Args& args, const commands::CommandContext& ctx, commands::Completion done) {
                    DownloadRequest request{args.text("slug"), args.text("kind"), args.boolean("includeSignLanguage"),
                                            args.channel("onEvent")};
                    DownloadEnvironment env;
                    env.data_dir = [app = ctx.app]() -> Result<fs::path> {
                      if (!app) return Error{"no application handle"};
                      return app->app_data_dir();
                    };
                    env.scheduler =
                        std::make_shared<PoolScheduler>(ctx.pool ? *ctx.pool : platform::WorkerPool::shared());
                    download_content(std::move(request), settings, std::move(env), [done](Status status) {
                      if (!status) return done(status.error());
                      done(commands::Output{nlohmann::json(nullptr)});
                    });
                  }});
}

void add_download_commands(commands::CommandDispatcher& dispatcher) {
  DownloadSettings settings;
  settings.api_base = build_settings::kApiBaseUrl;
  // For end-to-end tests, "<bytes>/<milliseconds>": a floor they can wait out in seconds.
  if (const char* floor = std::getenv("AUL_DOWNLOAD_SPEED_FLOOR")) {
    unsigned long long bytes = 0, ms = 0;
    char rest = 0;
    if (std::sscanf(floor, "%llu/%llu%c", &bytes, &ms, &rest) == 2 && ms > 0) {
      settings.low_speed_bytes = static_cast<std::size_t>(bytes);
      settings.low_speed_time = Millis(static_cast<Millis::rep>(ms));
    }
  }
  add_download_commands(dispatcher, std::move(settings));
}

}  // namespace aul::download
