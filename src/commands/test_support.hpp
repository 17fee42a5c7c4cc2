#pragma once
// Shared fakes for host tests: a reply that records its one answer, and an
// application handle over a temporary data directory.
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "commands/dispatcher.hpp"
#include "lib/text.hpp"

namespace aul::test {

class RecordingReply : public platform::Reply {
 public:
  void resolve_json(std::string json_text) override { set("resolve:" + json_text); }
  void resolve_bytes(platform::Bytes bytes) override {
    bytes_ = std::move(bytes);
    set("bytes:" + std::to_string(bytes_.size()));
  }
  void reject(std::string message) override { set("reject:" + message); }

  // The answer, waiting up to five seconds for an asynchronous one.
  std::string wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(5), [this] { return !answer_.empty(); });
    return answer_;
  }
  const platform::Bytes& bytes() const { return bytes_; }

 private:
  void set(std::string answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answer_.empty()) answer_ = std::move(answer);
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string answer_;
  platform::Bytes bytes_;
};

// A fresh folder under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "aul-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A path encoded as one URI component, as the interface's file addresses are.
inline std::string encode_component(const std::string& s) { return percent_encode_segment(s); }

class FixedAppHandle : public commands::AppHandle {
 public:
  explicit FixedAppHandle(Result<std::filesystem::path> dir) : dir_(std::move(dir)) {}
  Result<std::filesystem::path> app_data_dir() const override { return dir_; }

 private:
  Result<std::filesystem::path> dir_;
};

}  // namespace aul::test
