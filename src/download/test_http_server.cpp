/*
 * Serves scripted HTTP answers on a loopback port, with one accepting thread and one more thread
 * per connection. The accepting thread records each socket in client_fds_ and starts serve(),
 * which reads a request, logs it, asks the handler for a TestResponse and plays that out with its
 * delays, framing and cut-offs. Logged requests, open sockets and threads share mutex_. Shutdown
 * depends on stopping_ being set first: pauses, the accept loop and blocked socket calls then all
 * come to an end, and stop() can join the threads.
 */
#include "download/test_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "download/http_client.hpp"

namespace aul::download::testing {

namespace {

// The size check comes first because std::equal walks b for the length of a.
bool same_ci(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

bool TestRequest::has_header(const std::string& name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return same_ci(h.first, name); });
}

// The first match wins when a header is repeated. An absent header and an empty one look alike
// here; has_header() tells them apart.
std::string TestRequest::header(const std::string& name) const {
  for (const auto& h : headers) {
    if (same_ci(h.first, name)) return h.second;
  }
  return {};
}

TestHttpServer::TestHttpServer(TestHandler handler) : handler_(std::move(handler)) {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname() below reads the choice back into addr.
  addr.sin_port = 0;
  ::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listen_fd_, 64);
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, so port_ and the listening socket are set before the thread uses them.
  acceptor_ = std::thread([this] { accept_loop(); });
}

TestHttpServer::~TestHttpServer() { stop(); }

std::string TestHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Returns a copy made under the lock, so a test can inspect it while connection threads go on
// appending.
std::vector<TestRequest> TestHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void TestHttpServer::stop() {
  // Only the first call does the work, so an explicit stop() followed by the destructor is fine.
  if (stopping_.exchange(true)) return;
  ::shutdown(listen_fd_, SHUT_RDWR);
  ::close(listen_fd_);
  {
    // Shutting the sockets down wakes threads blocked in recv() or send(). Taking the mutex after
    // the flag is set also means that a thread in pause() has either seen the flag or is already
    // waiting, so the notification below can't be missed.
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : client_fds_) ::shutdown(fd, SHUT_RDWR);
  }
  wake_.notify_all();
  // The acceptor is joined before threads_ is taken, since it is the one that adds to it.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    threads.swap(threads_);
  }
  // Joined without the lock, because serve() takes mutex_ on its way out.
  for (auto& t : threads) t.join();
}

void TestHttpServer::accept_loop() {
  while (!stopping_) {
    const int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) {
      if (stopping_) return;
      continue;
    }
    int yes = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const int connection = ++connections_;
    std::lock_guard<std::mutex> lock(mutex_);
    // Checked again under the lock: stop() may already have gone through client_fds_, and a socket
    // added after that would never be shut down.
    if (stopping_) {
      ::close(fd);
      return;
    }
    client_fds_.insert(fd);
    threads_.emplace_back([this, fd, connection] { serve(fd, connection); });
  }
}

// Sleeps on the condition variable instead of the clock alone, so stop() cuts a long delay short.
// A zero delay returns without touching the mutex.
bool TestHttpServer::pause(Millis how_long) {
  if (how_long.count() <= 0) return !stopping_;
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait_for(lock, how_long, [this] { return stopping_.load(); });
  return !stopping_;
}

bool TestHttpServer::send_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
    // left into an error return instead of a SIGPIPE that would end the process.
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

void TestHttpServer::serve(int fd, int connection) {
  // Lives across requests: bytes received beyond one request are the start of the next on the same
  // connection.
  std::string buffer;
  char chunk[65536];
  for (;;) {
    std::size_t head_end;
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
      if (got <= 0) goto done;
      buffer.append(chunk, static_cast<std::size_t>(got));
    }
    TestRequest request;
    request.connection = connection;
    {
      const std::string head = buffer.substr(0, head_end);
      buffer.erase(0, head_end + 4);
      std::size_t line_end = head.find("\r\n");
      const std::string first = head.substr(0, line_end);
      const auto sp1 = first.find(' ');
      // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4:
      // "/a".
      const auto sp2 = first.find(' ', sp1 + 1);
      request.method = first.substr(0, sp1);
      request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
      // The head was cut before its blank line, so the last header has no line end; npos then ends
      // the loop.
      while (line_end != std::string::npos && line_end < head.size()) {
        const std::size_t start = line_end + 2;
        line_end = head.find("\r\n", start);
        const std::string line = head.substr(start, line_end == std::string::npos ? std::string::npos : line_end - start);
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        request.headers.emplace_back(line.substr(0, colon), value);
      }
      const std::string length = request.header("Content-Length");
      const std::size_t body_size = length.empty() ? 0 : std::stoul(length);
      while (buffer.size() < body_size) {
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) goto done;
        buffer.append(chunk, static_cast<std::size_t>(got));
      }
      request.body = buffer.substr(0, body_size);
      buffer.erase(0, body_size);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Logged before the handler runs, so requests() also shows those that get no answer.
      requests_.push_back(request);
    }
    // Called without the lock and on the connection's own thread, so a handler may run for several
    // connections at once and must guard its own state.
    TestResponse response = handler_(request);
    if (response.no_answer) break;
    if (!pause(response.head_delay)) goto done;

    std::ifstream file;
    std::size_t body_size = response.body.size();
    if (!response.file_path.empty()) {
      // Opened at the end so that tellg() gives the size; a file that can't be opened counts as an
      // empty body.
      file.open(response.file_path, std::ios::binary | std::ios::ate);
      body_size = file ? static_cast<std::size_t>(file.tellg()) : 0;
      file.seekg(0);
    }
    std::string head = "HTTP/1.1 " + status_text(response.status) + "\r\n";
    using Framing = TestResponse::Framing;
    if (response.endless || response.framing == Framing::Close) {
      head += "Connection: close\r\n";
    } else if (response.framing == Framing::Chunked) {
      head += "Transfer-Encoding: chunked\r\n";
    } else {
      head += "Content-Length: " + std::to_string(response.content_length.value_or(body_size)) + "\r\n";
    }
    for (const auto& h : response.headers) head += h.first + ": " + h.second + "\r\n";
    head += "\r\n";
    {
      std::string heads;
      for (const auto& interim : response.interim_heads) heads += interim;
      heads += head;
      if (response.head_line_interval.count() > 0) {
        for (std::size_t from = 0; from < heads.size();) {
          // The blank line goes out as a line of its own: "A: 1\r\n\r\n" is sent as 6 bytes, then
          // 2.
          const std::size_t end = std::min(heads.find("\r\n", from), heads.size() - 2) + 2;
          if (!pause(response.head_line_interval) || !send_all(fd, heads.data() + from, end - from)) goto done;
          from = end;
        }
      } else if (!send_all(fd, heads.data(), heads.size())) {
        goto done;
      }
    }
    // An answer to HEAD ends with its head, so the body options below don't apply.
    if (request.method == "HEAD") continue;
    if (!pause(response.stall_after_head)) goto done;
    if (response.endless) {
      while (!stopping_ && !response.body.empty() && send_all(fd, response.body.data(), response.body.size())) {
      }
      break;
    }

    // With a body of 100, drop_after 40 and trickle_bytes 16, the pieces are 16, 16 and 8; the
    // connection then closes although the head announced 100.
    std::size_t limit = response.drop_after.value_or(body_size);
    std::size_t sent = 0;
    const std::size_t piece = response.trickle_bytes > 0 ? response.trickle_bytes : sizeof chunk;
    while (sent < std::min(limit, body_size)) {
      if (response.trickle_bytes > 0 && !pause(response.trickle_interval)) goto done;
      // Capped at the size of chunk as well, since file data is read into it and trickle_bytes may
      // be larger.
      const std::size_t n = std::min({piece, limit - sent, body_size - sent, sizeof chunk});
      const char* data;
      if (!response.file_path.empty()) {
        file.read(chunk, static_cast<std::streamsize>(n));
        data = chunk;
      } else {
        data = response.body.data() + sent;
      }
      if (response.framing == Framing::Chunked) {
        char size_line[32];
        const int len = std::snprintf(size_line, sizeof size_line, "%zx\r\n", n);
        // Size in hexadecimal, data, line end: a piece of 16 bytes starts with "10\r\n".
        const std::string piece_text = std::string(size_line, static_cast<std::size_t>(len)) + std::string(data, n) + "\r\n";
        if (!send_all(fd, piece_text.data(), piece_text.size())) goto done;
      } else if (!send_all(fd, data, n)) {
        goto done;
      }
      sent += n;
    }
    // Leaves before the closing chunk is sent, so a dropped chunked body is seen as cut off.
    if (response.drop_after || response.framing == Framing::Close) break;
    if (response.framing == Framing::Chunked && !send_all(fd, "0\r\n\r\n", 5)) goto done;
  }
done:
  ::shutdown(fd, SHUT_RDWR);
  {
    // The descriptor leaves the set before it is closed; otherwise stop() could shut down an
    // unrelated socket that was given the same number.
    std::lock_guard<std::mutex> lock(mutex_);
    client_fds_.erase(fd);
  }
  ::close(fd);
}

}  // namespace aul::download::testing
