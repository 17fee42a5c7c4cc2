// Range requests against the loopback media endpoint alone (no window):
// time per 64 KiB range at random places of a 32 MiB file, on one kept
// connection and on a new connection each, as a seeking player asks; then the
// process's open descriptors before and after many ended connections.
//
//   cmake --build <build> --target media_ranges_bench && <build>/src/stream/media_ranges_bench
#include <arpa/inet.h>
#include <glib.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/worker_pool.hpp"
#include "stream/media_server.hpp"

namespace {

using namespace aul;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The file is written in blocks of 1 MiB, so this size must stay a multiple of that, or the
// division in main drops the remainder.
constexpr std::uint64_t kFileSize = 32ull << 20;
constexpr std::uint64_t kRange = 64 << 10;

// The directory iterator itself holds a descriptor on /proc/self/fd while it runs, so each count
// includes it. Baseline and later counts carry the same extra, which makes them comparable.
std::size_t open_descriptors() {
  std::size_t n = 0;
  for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

// Blocks until connected and hands the caller a descriptor to close. A failed connection ends the
// whole process, because a benchmark with missing samples would print misleading figures.
int connect_to(std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    std::perror("connect");
    std::exit(1);
  }
  return fd;
}

// Reads one answer, body by its Content-Length; the status, 0 when the connection ends.
int read_answer(int fd) {
  std::string raw;
  char c = 0;
  // The header is read one byte at a time so that no byte of the body is taken with it. What
  // remains on the socket is then exactly Content-Length bytes, and a kept connection stays
  // aligned for the next answer.
  while (raw.find("\r\n\r\n") == std::string::npos) {
    if (::recv(fd, &c, 1, 0) != 1) return 0;
    raw += c;
  }
  std::size_t length = 0;
  const auto at = raw.find("Content-Length: ");
  // 16 is the length of "Content-Length: " with its space. Without that header the body counts as
  // empty.
  if (at != std::string::npos) length = std::stoul(raw.substr(at + 16));
  // The body is read and thrown away. The buffer can be static because serve_during runs a single
  // client thread at a time.
  static char buf[1 << 16];
  while (length > 0) {
    const ssize_t n = ::recv(fd, buf, std::min(length, sizeof buf), 0);
    if (n <= 0) return 0;
    length -= static_cast<std::size_t>(n);
  }
  // In "HTTP/1.1 206 ..." the status takes characters 9 to 11.
  return std::stoi(raw.substr(9, 3));
}

// MSG_NOSIGNAL turns a write to a connection the server has closed into an error return instead of
// a SIGPIPE that would end the process.
void send_all(int fd, const std::string& s) { ::send(fd, s.data(), s.size(), MSG_NOSIGNAL); }

void post_to_loop(std::function<void()> fn) {
  // GLib passes a plain pointer, so the function moves to the heap. The destroy callback below
  // frees it once the source is gone, also if the source is removed without having run.
  auto* task = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      task, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

// Runs `client` on a thread while this one serves.
void serve_during(const std::function<void()>& client) {
  // A null context means the default one, which is also where post_to_loop puts its tasks. Work
  // the server posts through post_main therefore runs on this thread while the loop turns.
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::thread t([&] {
    client();
    // Quitting is posted rather than called directly: a client that ends before g_main_loop_run
    // has begun would otherwise quit a loop that is not yet running, and the loop would then never
    // stop.
    post_to_loop([loop] { g_main_loop_quit(loop); });
  });
  g_main_loop_run(loop);
  t.join();
  g_main_loop_unref(loop);
}

// Serves until the descriptors are back at `baseline`, at most `seconds`.
std::size_t settle(std::size_t baseline, int seconds) {
  // The iteration below blocks until some source is ready. This empty 10 ms timer wakes it, so
  // both the descriptor count and the deadline are checked again even when nothing else happens.
  const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  const gint64 guard = g_get_monotonic_time() + seconds * G_USEC_PER_SEC;
  while (open_descriptors() > baseline && g_get_monotonic_time() < guard) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  // Counted afresh, so a result above the baseline means the time ran out first.
  return open_descriptors();
}

// Takes a copy because it sorts, and needs at least one time. For 2,000 samples the median is
// index 1000 and p95 index 1900. Requests run one after another, so their sum is the elapsed time:
// 2,000 ranges are 125 MiB, and a total of 2 s prints 63 MiB/s after rounding.
void print_times(const char* what, std::vector<double> us) {
  std::sort(us.begin(), us.end());
  double total = 0;
  for (double u : us) total += u;
  std::printf("%-36s n=%zu median %.0f us  p95 %.0f us  %.0f MiB/s\n", what, us.size(), us[us.size() / 2],
              us[us.size() * 95 / 100], us.size() * double(kRange) / (1 << 20) / (total / 1e6));
}

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::atoi(argv[1]) : 2000;
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  // Client and server ends live in this one process, so each connection costs two descriptors, and
  // a batch of 200 needs about 400. The soft limit cannot go above the hard one.
  limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 20000);
  ::setrlimit(RLIMIT_NOFILE, &limit);

  std::string pattern = (fs::temp_directory_path() / "aul-ranges-XXXXXX").string();
  // mkdtemp writes the final name over the X's, which is why it is given a mutable string.
  const fs::path root = ::mkdtemp(pattern.data());
  const fs::path dir = root / "org.aulavera.app";
  const fs::path file = dir / "book" / "bench" / "clip.webm";
  fs::create_directories(file.parent_path());
  {
    std::ofstream out(file, std::ios::binary);
    std::vector<char> block(1 << 20);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31);
    for (std::uint64_t i = 0; i < kFileSize / block.size(); ++i) out.write(block.data(), block.size());
  }

  platform::WorkerPool pool(4);
  stream::MediaServerOptions options;
  // The directory is captured by value, so the callback does not depend on this local.
  options.data_dir = [dir] { return std::optional<fs::path>(dir); };
  options.post_main = post_to_loop;
  // The pool is captured by reference and must outlive the server. It is declared first, and the
  // server is reset before main returns.
  options.schedule = [&pool](std::function<void()> task) { pool.post(std::move(task)); };
  // Leaves room above the 200 connections that a batch below holds open together.
  options.max_connections = 256;
  auto started = stream::MediaServer::start(std::move(options));
  if (!started.ok()) {
    std::fprintf(stderr, "%s\n", started.error().message.c_str());
    return 1;
  }
  auto server = std::move(started.value());
  const std::uint16_t port = server->port();
  const std::string host = "127.0.0.1:" + std::to_string(port);
  // With no reserved characters allowed, "/" becomes "%2F", so the whole file path travels as one
  // segment after the token.
  char* encoded = g_uri_escape_string(file.c_str(), nullptr, FALSE);
  const std::string target = "/" + server->token() + "/" + encoded;
  g_free(encoded);
  auto range_request = [&](std::uint64_t first, bool close) {
    // Both ends of a byte range are inclusive, hence the minus one: first 0 asks for
    // bytes=0-65535, which is 65,536 bytes.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nRange: bytes=" + std::to_string(first) + "-" +
           std::to_string(first + kRange - 1) + "\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n";
  };

  // The fixed seed gives the same places on every run, so figures can be compared between builds.
  std::mt19937_64 random(7);
  std::vector<std::uint64_t> places(requests);
  // The modulo keeps each range wholly inside the file: the largest start is 33,488,895, whose
  // last byte is 33,554,430 of 33,554,432.
  for (auto& p : places) p = random() % (kFileSize - kRange);
  std::vector<double> kept, fresh;
  serve_during([&] {
    const int fd = connect_to(port);
    for (std::uint64_t first : places) {
      const auto t0 = Clock::now();
      send_all(fd, range_request(first, false));
      if (read_answer(fd) != 206) std::exit(2);
      kept.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    ::close(fd);
    for (std::uint64_t first : places) {
      // The clock starts before connecting and stops after closing, so this series carries the
      // full cost of a connection over the same places as the kept one.
      const auto t0 = Clock::now();
      const int one = connect_to(port);
      send_all(one, range_request(first, false));
      if (read_answer(one) != 206) std::exit(2);
      ::close(one);
      fresh.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
  });
  print_times("64 KiB range, one kept connection", kept);
  print_times("64 KiB range, new connection each", fresh);

  // Ended connections: requests without the token on kept connections the
  // client closes, `batch` at a time; then as many more of every kind.
  const std::size_t baseline = open_descriptors();
  auto ended = [&](int count, int batch, bool mixed) {
    serve_during([&] {
      for (int done = 0; done < count; done += batch) {
        std::vector<int> fds;
        for (int i = 0; i < batch; ++i) {
          fds.push_back(connect_to(port));
          // When mixed, kind 0 is without the token and kept, 1 without it and closed by the
          // server, 2 a range that is kept, 3 a range with "Connection: close". As 200 divides by
          // 4, each batch holds 50 of each.
          const int kind = mixed ? (done + i) % 4 : 0;
          const bool close = kind == 1 || kind == 3;
          send_all(fds.back(), kind < 2 ? "GET /nothing HTTP/1.1\r\nHost: " + host + "\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n"
                                        : range_request(0, close));
        }
        // Answers are read after the whole batch has been sent, so all its connections are open at
        // once. The statuses differ by kind and are not checked.
        for (int fd : fds) read_answer(fd);
        for (int fd : fds) ::close(fd);
      }
    });
  };
  ended(2000, 200, false);
  // Taken before settling, so it can still include server ends whose closing has not been handled
  // yet.
  const std::size_t after_2000 = open_descriptors();
  const std::size_t settled_2000 = settle(baseline, 10);
  ended(10000, 200, true);
  const std::size_t after_10000 = open_descriptors();
  const std::size_t settled_10000 = settle(baseline, 10);
  std::printf("descriptors: baseline %zu; 2,000 without the token, 200 at a time: %zu, settled %zu\n", baseline,
              after_2000, settled_2000);
  std::printf("descriptors: 10,000 more, with and without the token, kept or closed: %zu, settled %zu\n",
              after_10000, settled_10000);
  // Stops the server before its files are deleted and before the pool it schedules on is
  // destroyed.
  server.reset();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
