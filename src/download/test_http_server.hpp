#pragma once
// A small threaded HTTP/1.1 server on 127.0.0.1 for tests and the benchmark:
// keep-alive, and answers that can be slow, trickle, stall, break off
// mid-body or stream a file from disk.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace aul::download::testing {

using Millis = std::chrono::milliseconds;

struct TestRequest {
  std::string method;
  std::string target;  // as sent on the request line
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  int connection = 0;  // which accepted connection carried it (1-based)

  bool has_header(const std::string& name) const;
  std::string header(const std::string& name) const;  // case-insensitive; empty when absent
};

struct TestResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string file_path;                      // when set, the body is this file, streamed
  std::optional<std::size_t> content_length;  // advertised length; the body's size by default
  Millis head_delay{0};                       // pause before the head
  Millis stall_after_head{0};                 // pause between head and body
  std::vector<std::string> interim_heads;     // whole 1xx heads sent before the head, blank line included
  Millis head_line_interval{0};               // heads go out a line at a time, with this pause before each
  std::size_t trickle_bytes = 0;              // send the body in pieces of this size ...
  Millis trickle_interval{0};                 // ... with this pause before each
  std::optional<std::size_t> drop_after;      // close the connection after this many body bytes
  bool no_answer = false;                     // close the connection without any answer
  bool endless = false;                       // no length: `body` over and over until the client leaves
  // How the body's end is told: its Content-Length, chunked framing (the
  // closing chunk left out when `drop_after` cuts it), or closing the connection.
  enum class Framing { Length, Chunked, Close } framing = Framing::Length;
};

using TestHandler = std::function<TestResponse(const TestRequest&)>;

class TestHttpServer {
 public:
  explicit TestHttpServer(TestHandler handler);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  std::string base() const;  // "http://127.0.0.1:<port>"
  std::vector<TestRequest> requests() const;
  int connections() const { return connections_.load(); }
  void stop();

 private:
  void accept_loop();
  void serve(int fd, int connection);
  bool pause(Millis how_long);  // false when the server stops meanwhile
  bool send_all(int fd, const char* data, std::size_t size);

  TestHandler handler_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<TestRequest> requests_;
  std::set<int> client_fds_;
  std::vector<std::thread> threads_;
  std::thread acceptor_;
};

}  // namespace aul::download::testing
