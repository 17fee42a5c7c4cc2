#pragma once
// A thin libcurl wrapper shared by the relay commands and the downloader:
// one easy handle per client (so connections are reused between requests of
// one client, never between clients), only http and https, no decompression,
// no User-Agent, the system's proxy variables.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result.hpp"
#include "lib/text.hpp"

namespace aul::download {

using Millis = std::chrono::milliseconds;

using aul::lossy_utf8;

// "404 Not Found"; "599 <unknown status code>" for codes with no standard phrase.
std::string status_text(long code);

// Full Unicode case mapping; invalid UTF-8 falls back to ASCII mapping.
std::string unicode_upper(const std::string& text);
std::string unicode_lower(const std::string& text);

// The path of an absolute URL, dot segments removed and still
// percent-encoded (bytes a URL may not carry raw are encoded); none when the
// text does not parse as an absolute URL.
std::optional<std::string> url_path(const std::string& url);

// The address actually requested for a URL text: parsed, dot segments
// removed, path and query percent-encoded. None when it does not parse.
std::optional<std::string> request_url(const std::string& url);

// "scheme://host:port" of an absolute URL (the port filled in when implied);
// none when the text does not parse.
std::optional<std::string> url_origin(const std::string& url);

// Makes every transfer of the process, running or to come, stop at once
// with Failure::Aborted. For the program's exit: a transfer waiting on a slow
// server would otherwise hold the exit for up to its read time-out.
void cancel_all_transfers();
bool transfers_cancelled();
void resume_transfers_for_tests();

enum class Failure {
  None,
  Timeout,       // connect, read or total time-out, or below the speed floor
  Connect,       // name resolution, TCP connection, TLS handshake
  Other,         // anything else the client reports
  Aborted,       // a callback of the caller said stop
  TooLarge,      // the body, declared or received, passed HttpRequest::max_body
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST or PATCH
  std::string url;             // the text as given; parsed by request_url
  std::optional<std::string> body;
  std::vector<std::string> headers;  // "Name: value"
  Millis total_timeout{0};           // 0: none
  Millis read_timeout{0};            // longest wait for the head or the next piece; 0: none
  long receive_buffer = 0;           // bytes of curl's receive buffer; 0: its default
  // A transfer that receives fewer than `low_speed_bytes` of body in any
  // stretch of `low_speed_time` from its first body byte times out, however
  // often a byte comes. Head bytes do not count: a head sent a line at a time,
  // or padded interim answers, would keep a transfer alive without a body.
  std::size_t low_speed_bytes = 0;
  Millis low_speed_time{0};  // 0: no floor
  // Longest time from the start of the request to its first body byte, head
  // bytes notwithstanding; a body-less answer that ends sooner is not bound. 0: none.
  Millis first_byte_timeout{0};
  // Longest body taken: a larger Content-Length is refused with the head (after
  // on_head), an undeclared one stops as soon as it passes. 0: no limit.
  std::size_t max_body = 0;
};

struct HttpCallbacks {
  // Called once with the final status, before any body byte; false stops
  // the transfer and the body is not read.
  std::function<bool(long status)> on_head;
  // Each piece of the body as it arrives; false stops the transfer.
  std::function<bool(const char* data, std::size_t size)> on_data;
};

struct HttpOutcome {
  Failure failure = Failure::None;
  bool head_received = false;  // the final response head arrived
  long status = 0;
  std::string description;     // the client's description of a failure
  // The response said where its body ends (a Content-Length, chunked framing,
  // or HTTP/2's own), so a body that came whole was checked by the client; a
  // body that ends with the connection cannot be told from a cut one.
  bool body_delimited = false;
  bool ok() const { return failure == Failure::None; }
};

class HttpClient {
 public:
  static Result<HttpClient> create(Millis connect_timeout);
  HttpClient(HttpClient&&) noexcept;
  HttpClient& operator=(HttpClient&&) noexcept;
  ~HttpClient();

  HttpOutcome perform(const HttpRequest& request, HttpCallbacks& callbacks);

 private:
  struct Handle;
  explicit HttpClient(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace aul::download
