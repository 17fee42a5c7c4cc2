// Time per select of 2,000 `assets` rows through the SQL plug-in alone (no
// window, no bridge): statement, rows to JSON and the reply text. Prints
// figures; compare with bench/sql_select.mjs for the whole road.
//
//   cmake --build <build> --target sql_select_bench && <build>/src/database/sql_select_bench
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "database/sql_plugin.hpp"

namespace {

using namespace aul;
namespace fs = std::filesystem;

// Lets the calling thread wait for a reply that may come from another thread. It serves one call:
// done_ is not set back, so a second wait would return at once.
class WaitReply : public platform::Reply {
 public:
  void resolve_json(std::string text) override { finish(text.size(), ""); }
  // These selects and writes are expected to answer in JSON, so a byte reply is treated as an
  // error.
  void resolve_bytes(platform::Bytes) override { finish(0, "bytes"); }
  void reject(std::string message) override { finish(0, message); }
  std::size_t wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers a reply that arrives before the wait starts, as well as spurious
    // wake-ups.
    cv_.wait(lock, [this] { return done_; });
    // An empty error text stands for success. Anything else ends the process, so no figure is
    // printed after a failed statement.
    if (!error_.empty()) {
      std::fprintf(stderr, "%s\n", error_.c_str());
      std::exit(1);
    }
    return size_;
  }

 private:
  void finish(std::size_t size, std::string error) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_ = size;
    error_ = std::move(error);
    done_ = true;
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  bool done_ = false;
  std::size_t size_ = 0;
  std::string error_;
};

class DirHandle : public commands::AppHandle {
 public:
  explicit DirHandle(fs::path dir) : dir_(std::move(dir)) {}
  Result<fs::path> app_data_dir() const override { return dir_; }

 private:
  fs::path dir_;
};

}  // namespace

int main() {
  constexpr int kRuns = 200;
  std::string pattern = (fs::temp_directory_path() / "aul-bench-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  {
    // The enclosing block destroys the plug-in before the directory with its database is removed.
    auto plugin = database::make_sql_plugin(database::aulavera_migrations(), std::make_shared<DirHandle>(dir));
    const nlohmann::json db = "sqlite:aulavera.db";
    const auto call = [&](const char* command, nlohmann::json args) {
      auto reply = std::make_shared<WaitReply>();
      plugin->invoke(command, args, reply);
      return reply->wait();
    };
    // The database is loaded first, and the statements below name it by the same string.
    call("load", {{"db", db}});
    call("execute", {{"db", db},
                     {"query", "INSERT INTO fasciculos (slug, title, data_json, downloaded_at) VALUES ($1, $2, $3, $4)"},
                     {"values", {"bench", "Bench", "{}", 1}}});
    // The recursive part adds i + 1 while i is below 2000, so i runs from 1 to 2000 and size_bytes
    // from 1,000 to 2,000,000.
    call("execute",
         {{"db", db},
          {"query",
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
           "INSERT INTO assets (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at) "
           "SELECT 'https://media.example/aulavera/fasciculos/bench/pagina-' || i || '.webp', "
           "'/home/lector/.local/share/org.aulavera.app/fasciculo/bench/pagina-' || i || '.webp', "
           "'bench', 'image', i * 1000, 1700000000000 + i FROM n"}});
    const nlohmann::json select = {{"db", db}, {"query", "SELECT * FROM assets"}};
    // Run once outside the clock, so first-time costs do not weigh on the average.
    std::size_t bytes = call("select", select);  // warm-up
    const auto t0 = std::chrono::steady_clock::now();
    // The call takes its arguments by value, so each measured run also includes one copy of the
    // small select object, a new reply and the wait for it.
    for (int i = 0; i < kRuns; ++i) bytes = call("select", select);
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("select of 2,000 assets rows through the plug-in in-process: %.3f ms per select (%zu KiB of JSON, %d runs)\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count() / kRuns, bytes / 1024, kRuns);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
