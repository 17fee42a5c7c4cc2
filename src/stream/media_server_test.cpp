/*
 * Drives a real media server over raw loopback sockets and checks its answers, its refusals, how
 * it closes connections and whether descriptors come back. The server lives on the test's own
 * thread, in the default main context. run_client puts blocking socket code on a second thread and
 * turns the loop until that code ends; planning and file reads go to a two-thread pool unless a
 * test passes its own scheduler. Results come back through captured variables, read after the
 * client thread is joined. The fixture writes one patterned video file that served bodies are
 * compared with.
 */
#include "stream/media_server.hpp"

#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/platform.hpp"
#include "platform/worker_pool.hpp"

#include "commands/test_support.hpp"

namespace aul::stream {
namespace {

namespace fs = std::filesystem;

std::string encode(const std::string& s) { return test::encode_component(s); }

struct HttpAnswer {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased, in order
  std::string body;

  std::string header(const std::string& name) const {
    for (const auto& [k, v] : headers) {
      if (k == name) return v;
    }
    return "<absent>";
  }
  // Position of a header among the answer's headers, for order checks.
  std::size_t index_of(const std::string& name) const {
    for (std::size_t i = 0; i < headers.size(); ++i) {
      if (headers[i].first == name) return i;
    }
    return headers.size();
  }
};

int connect_to(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("connect");
  return fd;
}

// One request on its own connection, read until the server closes it.
HttpAnswer exchange(std::uint16_t port, const std::string& request) {
  // Needs a request that asks for the connection to be closed, as get() builds it: the read loop
  // below ends only at end of file or on an error, and a kept connection would hold it until the
  // idle timeout.
  int fd = connect_to(port);
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string raw;
  char buf[65536];
  for (;;) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    raw.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  HttpAnswer a;
  const auto end = raw.find("\r\n\r\n");
  if (end == std::string::npos) return a;
  // The text before the code, as in HTTP/1.1 206, is nine characters long, so characters 9 to 11
  // are the code.
  a.status = std::stoi(raw.substr(9, 3));
  std::size_t pos = raw.find("\r\n") + 2;
  // end is the CRLF that closes the last header line, so that line has eol equal to end and moves
  // pos to end + 2, which stops the loop; with no headers at all pos starts there.
  while (pos < end) {
    const auto eol = raw.find("\r\n", pos);
    const std::string line = raw.substr(pos, eol - pos);
    const auto colon = line.find(':');
    std::string name = line.substr(0, colon);
    // Header names are case-insensitive, so tests look them up in lower case; the unsigned char
    // cast keeps tolower defined for bytes above 127.
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    a.headers.emplace_back(name, value);
    pos = eol + 2;
  }
  a.body = raw.substr(end + 4);
  return a;
}

// extra has to hold whole header lines, each with its own CRLF, because the blank line that ends
// the request follows it directly.
std::string get(const std::string& target, const std::string& host,
                const std::string& extra = "", const char* method = "GET") {
  return std::string(method) + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n" + extra +
         "\r\n";
}

// Callable from any thread: the task is moved to the heap, runs once on the thread that turns the
// default main context, and is deleted by the source's destroy callback.
void post_to_loop(std::function<void()> fn) {
  auto* task = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      task, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

class MediaServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "aul-media-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    dir_ = root_ / "org.aulavera.app";
    fs::create_directories(dir_ / "book" / "libro uno" / "videos");
    video_ = dir_ / "book" / "libro uno" / "videos" / "clip.webm";
    std::ofstream out(video_, std::ios::binary);
    // Since 7 * 256 is a multiple of 256, i * 7 alone would repeat every 256 bytes. Adding i / 251
    // shifts the pattern: byte 0 is 0, byte 256 is 1 and byte 65536, the start of the second
    // chunk, is 5. A chunk sent twice or out of place therefore changes the body.
    for (std::size_t i = 0; i < kSize; ++i) content_ += static_cast<char>((i * 7 + i / 251) % 256);
    out << content_;
    out.close();
    std::ofstream(dir_ / "aulavera.db") << "db";
    std::ofstream(root_ / "outside.webm") << "x";
  }
  void TearDown() override {
    // Reads still queued for connections the client dropped finish here,
    // before the server goes.
    for (int i = 0; i < 50; ++i) {
      // The sleep gives pool threads time to post their results and the inner loop then runs them,
      // about 100 ms in all over 50 rounds. Those callbacks hold a bare pointer to the server's
      // Impl, so they have to run before the reset below.
      g_usleep(2000);
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
    }
    server_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  void start(std::function<void(std::function<void()>)> schedule, MediaServerOptions options = {}) {
    options.data_dir = [dir = dir_]() -> std::optional<fs::path> { return dir; };
    options.post_main = post_to_loop;
    options.schedule = std::move(schedule);
    // With 64 KiB chunks the 1048699-byte file takes 17 reads, 16 full ones and a last one of 123
    // bytes, so a whole-file request also covers a short final chunk.
    options.chunk_size = 64 * 1024;
    auto started = MediaServer::start(std::move(options));
    ASSERT_TRUE(started.ok()) << started.error().message;
    server_ = std::move(started.value());
  }
  void start() { start(pool_task()); }
  std::function<void(std::function<void()>)> pool_task() {
    return [this](std::function<void()> task) { pool_.post(std::move(task)); };
  }

  // Runs `client` on its own thread while this thread serves.
  void run_client(std::function<void()> client) {
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::thread t([&] {
      client();
      // The quit goes through the loop because a client may finish before g_main_loop_run begins,
      // and a direct quit would then be lost; a queued one waits until the loop turns.
      post_to_loop([loop] { g_main_loop_quit(loop); });
    });
    g_main_loop_run(loop);
    t.join();
    g_main_loop_unref(loop);
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(server_->port()); }
  std::string target(const fs::path& p) const { return "/" + server_->token() + "/" + encode(p.string()); }

  static constexpr std::size_t kSize = 1024 * 1024 + 123;
  platform::WorkerPool pool_{2};
  fs::path root_, dir_, video_;
  std::string content_;
  std::unique_ptr<MediaServer> server_;
};

TEST_F(MediaServerTest, EndpointAddress) {
  start();
  EXPECT_NE(server_->port(), 0);
  EXPECT_EQ(server_->token().size(), 32u);
  EXPECT_EQ(server_->endpoint(), "http://127.0.0.1:" + std::to_string(server_->port()) + "/" + server_->token());
  EXPECT_NE(platform::random_token(), platform::random_token());
}

TEST_F(MediaServerTest, StreamsWholeFileAndRanges) {
  start();
  HttpAnswer whole, open_ended, suffix, bounded, head;
  run_client([&] {
    whole = exchange(server_->port(), get(target(video_), host()));
    open_ended = exchange(server_->port(), get(target(video_), host(), "Range: bytes=1000-\r\n"));
    suffix = exchange(server_->port(), get(target(video_), host(), "Range: bytes=-100\r\n"));
    bounded = exchange(server_->port(), get(target(video_), host(), "Range: bytes=100-199\r\n"));
    head = exchange(server_->port(), get(target(video_), host(), "", "HEAD"));
  });
  const std::string size = std::to_string(kSize);

  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.header("content-type"), "video/webm");
  EXPECT_EQ(whole.header("accept-ranges"), "bytes");
  EXPECT_EQ(whole.header("content-length"), size);
  EXPECT_EQ(whole.header("access-control-allow-origin"), "*");
  EXPECT_EQ(whole.header("content-range"), "<absent>");
  EXPECT_LT(whole.index_of("content-type"), whole.index_of("accept-ranges"));
  EXPECT_LT(whole.index_of("accept-ranges"), whole.index_of("content-length"));
  EXPECT_LT(whole.index_of("content-length"), whole.index_of("access-control-allow-origin"));
  EXPECT_TRUE(whole.body == content_);

  // An open-ended range carries the whole remainder.
  EXPECT_EQ(open_ended.status, 206);
  // The last position is inclusive: bytes 1000-1048698/1048699, which makes the length 1047699.
  EXPECT_EQ(open_ended.header("content-range"), "bytes 1000-" + std::to_string(kSize - 1) + "/" + size);
  EXPECT_EQ(open_ended.header("content-length"), std::to_string(kSize - 1000));
  EXPECT_TRUE(open_ended.body == content_.substr(1000));
  EXPECT_LT(open_ended.index_of("accept-ranges"), open_ended.index_of("content-range"));
  EXPECT_LT(open_ended.index_of("content-range"), open_ended.index_of("content-length"));

  EXPECT_EQ(suffix.status, 206);
  EXPECT_TRUE(suffix.body == content_.substr(kSize - 100));
  EXPECT_EQ(bounded.status, 206);
  EXPECT_EQ(bounded.header("content-range"), "bytes 100-199/" + size);
  EXPECT_TRUE(bounded.body == content_.substr(100, 100));

  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.header("content-length"), size);
  EXPECT_TRUE(head.body.empty());
}

TEST_F(MediaServerTest, Refusals) {
  start();
  std::vector<HttpAnswer> answers;
  const std::string port = std::to_string(server_->port());
  // The server checks Host first, then the token prefix, then the path, so the first three cases
  // get 403 even with a valid target and the next three get 404 although the file exists. Past
  // both checks, existing files outside the book folder give 403, while a missing file, a folder
  // and an empty path give 404.
  const struct {
    std::string target;
    std::string host;
    int status;
  } cases[] = {
      {target(video_), "localhost:" + port, 403},
      {target(video_), "127.0.0.1", 403},
      {target(video_), "evil.example", 403},
      {"/" + encode(video_.string()), host(), 404},                      // no token
      {"/0123456789abcdef0123456789abcdef/" + encode(video_.string()), host(), 404},
      {"/" + server_->token() + encode(video_.string()), host(), 404},   // token glued to the path
      {target(dir_ / "aulavera.db"), host(), 403},
      {target(dir_ / "book" / ".." / "aulavera.db"), host(), 403},
      {target(root_ / "outside.webm"), host(), 403},
      {target(dir_ / "book" / "missing.webm"), host(), 404},
      {target(dir_ / "book"), host(), 404},
      {"/" + server_->token() + "/", host(), 404},
  };
  run_client([&] {
    for (const auto& c : cases) answers.push_back(exchange(server_->port(), get(c.target, c.host)));
  });
  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(cases[i].target + " @ " + cases[i].host);
    EXPECT_EQ(answers[i].status, cases[i].status);
    EXPECT_TRUE(answers[i].body.empty());
    // The plan's headers are added only when an answer starts, and a refusal ends before that.
    EXPECT_EQ(answers[i].header("access-control-allow-origin"), "<absent>");
  }
}

TEST_F(MediaServerTest, NoWorkerAnswers500) {
  // The first schedule call, the one that would plan the request, throws, so nothing has been sent
  // yet and a full 500 answer is still possible.
  start([](std::function<void()>) { throw std::runtime_error("no thread"); });
  HttpAnswer a;
  run_client([&] { a = exchange(server_->port(), get(target(video_), host())); });
  EXPECT_EQ(a.status, 500);
  EXPECT_TRUE(a.body.empty());
}

TEST_F(MediaServerTest, ClientLeavingMidBodyLeavesServerWorking) {
  start();
  HttpAnswer after;
  run_client([&] {
    // Each round reads at most 4096 bytes of a body over a megabyte long and then closes, so the
    // server still has chunks to read or write when its client is gone.
    for (int i = 0; i < 3; ++i) {
      int fd = connect_to(server_->port());
      const std::string request = get(target(video_), host());
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
      char buf[4096];
      ::recv(fd, buf, sizeof buf, 0);
      ::close(fd);
    }
    after = exchange(server_->port(), get(target(video_), host(), "Range: bytes=5-9\r\n"));
  });
  EXPECT_EQ(after.status, 206);
  EXPECT_EQ(after.body, content_.substr(5, 5));
}

// Whether the server closed `fd` (its end read as end of file or a reset),
// waiting at most `guard` for it: a guard against hanging, not a measure.
bool closed_by_server(int fd, int guard_ms = 20'000) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    // The limit applies to each poll, so it starts again whenever data arrives; the loop goes
    // round to discard answer bytes that precede the close.
    const int n = ::poll(&p, 1, guard_ms);
    if (n <= 0) return false;
    char buf[4096];
    const ssize_t got = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (got <= 0) return true;  // whatever was answered before has been read: only the close is left
  }
}

bool still_open(int fd) {
  // A close makes the socket readable, and so do unread answer bytes, so the result means open
  // only for connections with nothing left to read.
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 0;
}

TEST_F(MediaServerTest, ConnectionsWithoutAWholeRequestOrIdleAfterOneAreClosed) {
  MediaServerOptions options;
  // The silent and the half-sent connection run against the 300 ms limit, while the answered one
  // moves to the 600 ms limit once its answer is written.
  options.request_timeout = std::chrono::milliseconds(300);
  options.idle_timeout = std::chrono::milliseconds(600);
  start(pool_task(), options);
  bool silent_closed = false, slow_closed = false, idle_closed = false;
  std::string first_answer;
  run_client([&] {
    const int silent = connect_to(server_->port());
    const int slow = connect_to(server_->port());
    // Stops inside the Range value with no blank line after it, so the server never has a whole
    // request, and the bytes sent do not extend the limit.
    const std::string half = "GET " + target(video_) + " HTTP/1.1\r\nHost: " + host() + "\r\nRange: by";
    ::send(slow, half.data(), half.size(), MSG_NOSIGNAL);
    // Kept alive after a whole answer, then idle.
    const int idle = connect_to(server_->port());
    const std::string request = "GET " + target(video_) + " HTTP/1.1\r\nHost: " + host() + "\r\nRange: bytes=0-3\r\n\r\n";
    ::send(idle, request.data(), request.size(), MSG_NOSIGNAL);
    char buf[4096];
    const ssize_t got = ::recv(idle, buf, sizeof buf, 0);
    if (got > 0) first_answer.assign(buf, static_cast<std::size_t>(got));
    silent_closed = closed_by_server(silent);
    slow_closed = closed_by_server(slow);
    idle_closed = closed_by_server(idle);
    for (int fd : {silent, slow, idle}) ::close(fd);
  });
  EXPECT_EQ(first_answer.rfind("HTTP/1.1 206", 0), 0u) << first_answer;
  EXPECT_TRUE(silent_closed);
  EXPECT_TRUE(slow_closed);
  EXPECT_TRUE(idle_closed);
}

TEST_F(MediaServerTest, HeldConnectionsAreBoundedAndTheNewestRequestIsServed) {
  MediaServerOptions options;
  options.max_connections = 4;  // time-outs far beyond the test: only the bound closes
  options.request_timeout = std::chrono::minutes(5);
  options.idle_timeout = std::chrono::minutes(5);
  start(pool_task(), options);
  std::vector<int> quiet;
  std::size_t closed = 0;
  HttpAnswer served;
  run_client([&] {
    for (int i = 0; i < 10; ++i) quiet.push_back(connect_to(server_->port()));
    // The eleventh connection. The first four fill the bound, numbers 5 to 10 push out quiet[0] to
    // quiet[5], and this one pushes out quiet[6].
    served = exchange(server_->port(), get(target(video_), host(), "Range: bytes=5-9\r\n"));
    // Eleven came, four may stay: the seven that waited longest are closed.
    for (std::size_t i = 0; i < 7; ++i) closed += closed_by_server(quiet[i]) ? 1 : 0;
  });
  EXPECT_EQ(served.status, 206);
  EXPECT_EQ(served.body, content_.substr(5, 5));
  EXPECT_EQ(closed, 7u);
  for (std::size_t i = 7; i < quiet.size(); ++i) EXPECT_TRUE(still_open(quiet[i])) << i;
  for (int fd : quiet) ::close(fd);
}

TEST_F(MediaServerTest, AtTheBoundConnectionsBeingAnsweredStayAndNewOnesAreClosed) {
  // Reads never run until released: both requests stay in their answers.
  std::vector<std::function<void()>> parked;
  std::mutex parked_mutex;
  std::condition_variable parked_more;
  MediaServerOptions options;
  options.max_connections = 2;
  start(
      [&](std::function<void()> task) {
        std::lock_guard<std::mutex> lock(parked_mutex);
        parked.push_back(std::move(task));
        parked_more.notify_all();
      },
      options);
  std::size_t parked_count = 0;
  bool refused = false, first_open = false;
  std::vector<int> busy;
  run_client([&] {
    for (int i = 0; i < 2; ++i) {
      busy.push_back(connect_to(server_->port()));
      const std::string request = get(target(video_), host());
      ::send(busy.back(), request.data(), request.size(), MSG_NOSIGNAL);
    }
    {
      std::unique_lock<std::mutex> lock(parked_mutex);  // both requests read
      // A request schedules its planning when it reaches the handler, so two parked tasks mean
      // that both are being answered; the timeout only keeps a failure from hanging.
      parked_more.wait_for(lock, std::chrono::seconds(20), [&] { return parked.size() == 2; });
    }
    // Both places are taken by connections in their answers and none is waiting, so the server has
    // nobody to close but the newcomer.
    const int third = connect_to(server_->port());
    refused = closed_by_server(third);
    first_open = still_open(busy[0]);
    ::close(third);
  });
  {
    std::lock_guard<std::mutex> lock(parked_mutex);
    parked_count = parked.size();
  }
  EXPECT_EQ(parked_count, 2u);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(first_open);
  for (int fd : busy) ::close(fd);
  for (auto& task : parked) task();
}

std::size_t open_descriptors() {
  std::size_t n = 0;
  // The listing opens a descriptor of its own and counts it, but each call does so, which leaves
  // comparisons between calls unaffected.
  for (auto it = fs::directory_iterator("/proc/self/fd"); it != fs::directory_iterator(); ++it) ++n;
  return n;
}

// Reads one answer off a kept connection: its status, then as many body
// bytes as Content-Length says (none after a HEAD). 0 when the connection ends first.
int read_answer(int fd, bool head) {
  std::string raw;
  char c = 0;
  // Reads a byte at a time so that nothing past the blank line is taken: body bytes stay in the
  // socket for the loop below. A header block that never ends stops at 16384 bytes.
  while (raw.size() < 16384 && raw.find("\r\n\r\n") == std::string::npos) {
    if (::recv(fd, &c, 1, 0) != 1) return 0;
    raw += c;
  }
  if (raw.size() < 12) return 0;
  std::size_t length = 0;
  const auto at = raw.find("Content-Length: ");
  // The name, colon and space are 16 characters, and stoul stops at the CR, so Content-Length: 100
  // gives 100.
  if (at != std::string::npos) length = std::stoul(raw.substr(at + 16));
  // A HEAD answer announces a length but sends no body, and waiting for one would block.
  if (head) length = 0;
  char buf[65536];
  while (length > 0) {
    const ssize_t n = ::recv(fd, buf, std::min(length, sizeof buf), 0);
    if (n <= 0) return 0;
    length -= static_cast<std::size_t>(n);
  }
  return std::stoi(raw.substr(9, 3));
}

// Each case opens 200 connections that all end the same way, then waits for the descriptor count
// to fall back to the baseline. One descriptor lost per connection would leave it about 200 too
// high.
TEST_F(MediaServerTest, EndedConnectionsGiveBackTheirDescriptors) {
  enum class End { ClientAfterAnswer, ClientBeforeAnswer, ClientMidBody, ServerAfterAnswer, IdleTimer, RequestTimer };
  // Replaced by the real target inside the loop, because each case starts a new server with a new
  // token.
  const std::string kTokened = "<tokened>";
  const struct Case {
    const char* name;
    std::string target;
    const char* method;
    std::string extra;  // headers beyond Host
    int requests;       // per connection
    int status;         // of each answer; 0: none read
    End end;
  } cases[] = {
      {"no token, close asked", "/nothing", "GET", "Connection: close\r\n", 1, 404, End::ServerAfterAnswer},
      {"no token, kept, client closes", "/nothing", "GET", "", 1, 404, End::ClientAfterAnswer},
      {"no token, kept, idle timer", "/nothing", "GET", "", 1, 404, End::IdleTimer},
      {"token, range, close asked", kTokened, "GET", "Range: bytes=0-99\r\nConnection: close\r\n", 1, 206, End::ServerAfterAnswer},
      {"token, range, kept, client closes", kTokened, "GET", "Range: bytes=10-99\r\n", 1, 206, End::ClientAfterAnswer},
      {"token, three ranges on one connection", kTokened, "GET", "Range: bytes=-100\r\n", 3, 206, End::ClientAfterAnswer},
      {"token, two ranges, idle timer", kTokened, "GET", "Range: bytes=0-9\r\n", 2, 206, End::IdleTimer},
      {"token, head, kept, client closes", kTokened, "HEAD", "", 1, 200, End::ClientAfterAnswer},
      {"token, client leaves mid-body", kTokened, "GET", "", 1, 0, End::ClientMidBody},
      {"token, client leaves before the answer", kTokened, "GET", "Range: bytes=0-9\r\n", 1, 0, End::ClientBeforeAnswer},
      {"no request, request timer", "", "", "", 0, 0, End::RequestTimer},
      {"bad escape, kept, client closes", "/%zz", "GET", "", 1, 400, End::ClientAfterAnswer},
  };
  constexpr int kConnections = 200;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool timed = c.end == End::IdleTimer || c.end == End::RequestTimer;
    MediaServerOptions options;
    options.max_connections = 64;
    // Short time-outs only where the timers are what ends the connections.
    options.request_timeout = timed ? std::chrono::milliseconds(200) : std::chrono::minutes(5);
    options.idle_timeout = options.request_timeout;
    server_.reset();
    start(pool_task(), options);
    const std::string target_path = c.target == kTokened ? target(video_) : c.target;
    // Descriptors made once, on first use, are in the baseline; what is let
    // go on a later loop pass (the last server's, the first use's connection) is not.
    run_client([&] { exchange(server_->port(), get("/nothing", host())); });
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    const std::size_t baseline = open_descriptors();
    std::vector<int> statuses;
    std::size_t closed = 0, expected_closed = 0;
    // The listener's queue is short: waiting connections come a few at a time.
    const int batch = timed ? 8 : 50;
    run_client([&] {
      for (int done = 0; done < kConnections; done += batch) {
        std::vector<int> fds;
        for (int i = 0; i < batch; ++i) {
          const int fd = connect_to(server_->port());
          fds.push_back(fd);
          for (int r = 0; r < c.requests; ++r) {
            const std::string request =
                std::string(c.method) + " " + target_path + " HTTP/1.1\r\nHost: " + host() + "\r\n" + c.extra + "\r\n";
            ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
            if (c.end == End::ClientBeforeAnswer) break;
            if (c.end == End::ClientMidBody) {
              char buf[4096];
              ::recv(fd, buf, sizeof buf, 0);
              break;
            }
            statuses.push_back(read_answer(fd, std::string(c.method) == "HEAD"));
          }
        }
        // Where the server is meant to end the connection, its close is awaited before the client
        // closes its own end; otherwise the close below is what ends it.
        if (c.end == End::ServerAfterAnswer || timed) {
          expected_closed += fds.size();
          for (int fd : fds) closed += closed_by_server(fd) ? 1 : 0;
        }
        for (int fd : fds) ::close(fd);
      }
    });
    EXPECT_EQ(closed, expected_closed);
    // Every status recorded has to match; the cases that record none compare 0 with 0.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), c.status), static_cast<std::ptrdiff_t>(statuses.size()));
    // Awaited, not slept: libsoup lets go of a connection on a later loop pass.
    const guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    // Monotonic time is in microseconds, so this is 20 seconds ahead. The 10 ms tick makes each
    // blocking loop turn return, so the count and this limit are checked again even when nothing
    // else happens.
    const gint64 guard = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    while (open_descriptors() > baseline && g_get_monotonic_time() < guard) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    // At most the baseline: a connection of the first use still held when it was
    // counted may have gone since, while a leak shows once per connection, in hundreds.
    EXPECT_LE(open_descriptors(), baseline);
    // Ended connections still counted as being answered would fill the 64 places and get this one
    // closed.
    HttpAnswer after;
    run_client([&] { after = exchange(server_->port(), get(target(video_), host(), "Range: bytes=5-9\r\n")); });
    EXPECT_EQ(after.status, 206);
    EXPECT_EQ(after.body, content_.substr(5, 5));
  }
}

}  // namespace
}  // namespace aul::stream
