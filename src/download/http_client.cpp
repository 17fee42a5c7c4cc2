/*
 * Performs blocking HTTP requests on a reusable curl easy handle and offers URL, status and
 * case-mapping helpers. perform cleans the URL, resets the state in Handle, and runs curl, which
 * calls back into on_header, on_body and on_progress. Those three enforce the size, time and
 * redirect limits: each sets a flag in Handle and makes curl stop, and perform afterwards turns
 * the flags into an HttpOutcome. One process-wide atomic flag cancels transfers across clients.
 * Since the state of a transfer lives in the client, one client can serve only one perform at a
 * time, and callbacks must not start another on it.
 */
#include "download/http_client.hpp"

#include <curl/curl.h>
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>

namespace aul::download {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Runs curl's global set-up once per process, even with several threads arriving together. Both
// entry points into curl here, parse_url and HttpClient::create, call it before anything else.
void ensure_curl_global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The deleters tie each C resource to the release function of its own library. They are not
// interchangeable: text from curl goes to curl_free, text from GLib to g_free.
struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlStringDeleter {
  void operator()(char* text) const { curl_free(text); }
};
struct GFreeDeleter {
  void operator()(gchar* text) const { g_free(text); }
};

// Writes each byte picked by must_encode as % and two upper-case hex digits, and copies the
// others. The loop variable is unsigned so that the shift gives an index from 0 to 15 even for
// bytes above 0x7F. A space, 0x20, takes hex[2] and hex[0] and becomes %20.
std::string percent_encode(const std::string& text, bool (*must_encode)(unsigned char)) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (must_encode(c)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Picks control bytes, space, DEL, all non-ASCII bytes and a few delimiters. The percent sign is
// not among them, so escapes already in a URL pass through unchanged instead of being encoded
// twice: "a b%20c" becomes "a%20b%20c".
bool path_byte_needs_encoding(unsigned char c) {
  return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '`' || c == '{' || c == '}';
}

using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Returns null when the handle cannot be made or the text is not accepted as a URL, so callers
// test the result before using it.
UrlHandle parse_url(const std::string& text) {
  ensure_curl_global_init();
  UrlHandle url(curl_url());
  if (!url) return nullptr;
  // curl reads the text only up to the first NUL, so a longer string would be parsed as a
  // different, shorter URL.
  if (text.find('\0') != std::string::npos) return nullptr;
  // Schemes unknown to curl are accepted here, since this is parsing only; perform restricts the
  // protocols itself. Raw spaces are let through because url_path and request_url encode them
  // afterwards.
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK) {
    return nullptr;
  }
  return url;
}

// Copies the part into a std::string and frees curl's buffer through the owner. A part that is
// absent gives nullopt. With flags of 0 the text is returned without percent-decoding.
std::optional<std::string> get_part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || !raw) return std::nullopt;
  std::unique_ptr<char, CurlStringDeleter> owned(raw);
  return std::string(raw);
}

// Maps case by Unicode rules when the text is valid UTF-8. Otherwise it changes only ASCII letters
// and leaves other bytes as they are, because GLib's UTF-8 functions require valid input. The
// Unicode result can differ in length from the input, so byte offsets into one do not hold for the
// other.
std::string case_map(const std::string& text, bool upper) {
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) ||
      text.find('\0') != std::string::npos) {
    std::string out = text;
    for (auto& c : out) c = upper ? g_ascii_toupper(c) : g_ascii_tolower(c);
    return out;
  }
  std::unique_ptr<gchar, GFreeDeleter> mapped(upper ? g_utf8_strup(text.data(), static_cast<gssize>(text.size()))
                                                    : g_utf8_strdown(text.data(), static_cast<gssize>(text.size())));
  return mapped ? std::string(mapped.get()) : text;
}

// The comparison ignores case for ASCII only, independent of the locale, which suits header names.
// The length test comes first so that a shorter text never matches.
bool starts_with_ci(const std::string& text, const char* prefix) {
  const std::size_t n = std::strlen(prefix);
  return text.size() >= n && g_ascii_strncasecmp(text.data(), prefix, n) == 0;
}

// Header lines arrive from curl with their line ending, so the end is trimmed of CR and LF too.
// For " /next\r\n", first is 1 and last is 5, and substr(1, 5) gives "/next".
std::string trim_header_value(const std::string& value) {
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = value.find_last_not_of(" \t\r\n");
  return value.substr(first, last - first + 1);
}

// "30 s", or "1500 ms" when not whole seconds.
std::string duration_text(Millis d) {
  const auto ms = d.count();
  return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// Groups name resolution, connection and TLS errors as failures to reach the server. A connect
// time-out is not among them: curl reports it as CURLE_OPERATION_TIMEDOUT, which perform tests
// first and reports as Timeout.
bool is_connect_failure(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string status_text(long code) {
  static const std::map<long, const char*> phrases = {
      {100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"}, {103, "Early Hints"},
      {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"},
      {204, "No Content"}, {205, "Reset Content"}, {206, "Partial Content"}, {207, "Multi-Status"},
      {208, "Already Reported"}, {226, "IM Used"}, {300, "Multiple Choices"}, {301, "Moved Permanently"},
      {302, "Found"}, {303, "See Other"}, {304, "Not Modified"}, {305, "Use Proxy"},
      {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"}, {401, "Unauthorized"},
      {402, "Payment Required"}, {403, "Forbidden"}, {404, "Not Found"}, {405, "Method Not Allowed"},
      {406, "Not Acceptable"}, {407, "Proxy Authentication Required"}, {408, "Request Timeout"},
      {409, "Conflict"}, {410, "Gone"}, {411, "Length Required"}, {412, "Precondition Failed"},
      {413, "Content Too Large"}, {414, "URI Too Long"}, {415, "Unsupported Media Type"},
      {416, "Range Not Satisfiable"}, {417, "Expectation Failed"}, {421, "Misdirected Request"},
      {422, "Unprocessable Content"}, {423, "Locked"}, {424, "Failed Dependency"}, {425, "Too Early"},
      {426, "Upgrade Required"}, {428, "Precondition Required"}, {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"}, {451, "Unavailable For Legal Reasons"},
      {500, "Internal Server Error"}, {501, "Not Implemented"}, {502, "Bad Gateway"},
      {503, "Service Unavailable"}, {504, "Gateway Timeout"}, {505, "HTTP Version Not Supported"},
      {506, "Variant Also Negotiates"}, {507, "Insufficient Storage"}, {508, "Loop Detected"},
      {510, "Not Extended"}, {511, "Network Authentication Required"}};
  // The number is kept even when no phrase is known: 404 gives "404 Not Found", while 299 gives
  // "299 <unknown status code>".
  auto it = phrases.find(code);
  return std::to_string(code) + " " + (it == phrases.end() ? "<unknown status code>" : it->second);
}

std::string unicode_upper(const std::string& text) { return case_map(text, true); }
std::string unicode_lower(const std::string& text) { return case_map(text, false); }

// Gives the path without query or fragment, with the same bytes encoded as in request_url, so the
// two agree on how a path is spelled.
std::optional<std::string> url_path(const std::string& url) {
  auto parsed = parse_url(url);
  if (!parsed) return std::nullopt;
  auto path = get_part(parsed.get(), CURLUPART_PATH);
  if (!path) return std::nullopt;
  return percent_encode(*path, path_byte_needs_encoding);
}

std::optional<std::string> url_origin(const std::string& url) {
  auto parsed = parse_url(url);
  if (!parsed) return std::nullopt;
  char* raw = nullptr;
  std::string parts[3];
  const CURLUPart which[3] = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
  for (int i = 0; i < 3; ++i) {
    if (curl_url_get(parsed.get(), which[i], &raw, CURLU_DEFAULT_PORT) != CURLUE_OK || !raw) return std::nullopt;
    parts[i] = raw;
    curl_free(raw);
    raw = nullptr;
  }
  return parts[0] + "://" + parts[1] + ":" + parts[2];
}

namespace {
// Shared by all clients and threads. Once set it stays set, so it ends running transfers at their
// next progress call and also makes later perform calls return Aborted at once, until it is reset.
std::atomic<bool> cancelled{false};
}  // namespace

void cancel_all_transfers() { cancelled = true; }
bool transfers_cancelled() { return cancelled; }
void resume_transfers_for_tests() { cancelled = false; }

// Produces the address handed to curl: the fragment is dropped, as it is meant for the client and
// not the server, and unsafe bytes are encoded.
std::optional<std::string> request_url(const std::string& url) {
  auto parsed = parse_url(url);
  if (!parsed) return std::nullopt;
  curl_url_set(parsed.get(), CURLUPART_FRAGMENT, nullptr, 0);
  auto text = get_part(parsed.get(), CURLUPART_URL);
  if (!text) return std::nullopt;
  // Setting parts back would re-case existing escapes; encode the raw bytes in place.
  return percent_encode(*text, path_byte_needs_encoding);
}

// ---------------------------------------------------------------------------

struct HttpClient::Handle {
  std::unique_ptr<CURL, EasyDeleter> easy;
  Millis connect_timeout{0};
  char error_buffer[CURL_ERROR_SIZE] = {};

  // State of the transfer in hand.
  HttpCallbacks* callbacks = nullptr;
  long current_status = 0;
  bool saw_location = false;
  std::string location;
  // A request carrying a body or credentials stays on its own origin.
  bool same_origin_only = false;
  bool redirect_refused = false;
  std::string refused_origin;
  bool head_received = false;
  long final_status = 0;
  bool stopped_by_caller = false;
  bool read_timed_out = false;
  bool too_large = false;
  // Zero means no limit.
  std::size_t max_body = 0;
  // Counts body bytes accepted so far; when max_body is set it never exceeds it.
  std::size_t received = 0;
  unsigned long long declared_length = 0;
  bool has_declared_length = false;
  bool chunked = false;
  Millis read_timeout{0};
  SteadyClock::time_point last_activity;
  std::size_t low_speed_bytes = 0;
  Millis low_speed_time{0};
  bool too_slow = false;
  SteadyClock::time_point started;        // of the request
  Millis first_byte_timeout{0};
  bool body_started = false;
  bool no_body = false;                   // the first body byte did not come in time
  SteadyClock::time_point stretch_start;  // of the stretch whose body bytes are being counted
  std::size_t stretch_bytes = 0;

  // Called by curl for each header line, including those of interim responses and redirects.
  // Returning anything other than n aborts the transfer. Exceptions must not travel through curl's
  // C code, so a std::exception, also one thrown by on_head, ends the transfer as stopped by the
  // caller.
  static size_t on_header(char* buffer, size_t size, size_t count, void* user) {
    auto* self = static_cast<Handle*>(user);
    const std::size_t n = size * count;
    try {
      self->last_activity = SteadyClock::now();
      const std::string line(buffer, n);
      // A status line opens a new head, so what was noted from an earlier redirect or interim
      // response is dropped here. For "HTTP/1.1 302 Found", strtol starts after the first space
      // and stops at the next, giving 302.
      if (starts_with_ci(line, "HTTP/")) {
        const auto space = line.find(' ');
        self->current_status = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
        self->saw_location = false;
        self->location.clear();
        self->has_declared_length = false;
        self->chunked = false;
      } else if (starts_with_ci(line, "transfer-encoding:")) {
        self->chunked = unicode_lower(line).find("chunked") != std::string::npos;
      } else if (starts_with_ci(line, "location:")) {
        self->saw_location = true;
        self->location = trim_header_value(line.substr(std::strlen("location:")));
      } else if (starts_with_ci(line, "content-length:")) {
        // Past 64 bits strtoull saturates, which still reads as too large.
        self->declared_length = std::strtoull(line.c_str() + std::strlen("content-length:"), nullptr, 10);
        self->has_declared_length = true;
      } else if (line == "\r\n" || line == "\n") {
        // The empty line closes the head; only now are all its fields known, whatever order they
        // came in.
        const long status = self->current_status;
        if (status >= 100 && status < 200) return n;                                // informational
        // A 304 is no redirect, and a 3xx without a Location cannot be followed, so both count as
        // final and reach on_head.
        if (status >= 300 && status < 400 && status != 304 && self->saw_location) {  // followed
          // This has to be decided before returning n, since curl sends the follow-up request by
          // itself once the redirect response is done.
          if (self->same_origin_only && !self->redirect_stays_on_origin()) {
            self->redirect_refused = true;
            return 0;
          }
          return n;
        }
        self->head_received = true;
        self->final_status = status;
        if (self->callbacks->on_head && !self->callbacks->on_head(status)) {
          self->stopped_by_caller = true;
          return 0;
        }
        // Ends the transfer on the announced length, before body bytes are passed on. A body of
        // exactly max_body bytes is allowed; on_body enforces the same limit when no length was
        // declared.
        if (self->max_body > 0 && self->has_declared_length && self->declared_length > self->max_body) {
          self->too_large = true;
          return 0;
        }
      }
      return n;
    } catch (const std::exception&) {
      self->stopped_by_caller = true;
      return 0;
    }
  }

  // Whether the Location of the head in hand resolves to the origin of the
  // address being answered (scheme, host and port: https to http is another).
  bool redirect_stays_on_origin() {
    char* current = nullptr;
    if (curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &current) != CURLE_OK || !current) return false;
    const auto from = url_origin(current);
    // The current address serves as the base: setting a relative Location on it resolves it the
    // way a redirect would, so "/next" keeps the scheme, host and port.
    auto target = parse_url(current);
    if (!from || !target || location.find('\0') != std::string::npos ||
        curl_url_set(target.get(), CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) !=
            CURLUE_OK) {
      return false;
    }
    auto resolved = get_part(target.get(), CURLUPART_URL);
    // If the target has no origin, the result is nullopt, which never equals from, so the redirect
    // is refused and the raw Location text is kept for the message.
    const auto to = resolved ? url_origin(*resolved) : std::nullopt;
    if (to == from) return true;
    refused_origin = to ? *to : location;
    return false;
  }

  // Counts the bytes and hands them to on_data. Returning less than n makes curl abort.
  static size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<Handle*>(user);
    const std::size_t n = size * count;
    try {
      self->last_activity = SteadyClock::now();
      if (!self->body_started) {
        // The floor measures the body alone, from its first byte on.
        self->body_started = true;
        self->stretch_start = self->last_activity;
        self->stretch_bytes = 0;
      }
      self->stretch_bytes += n;
      // Subtracting from the limit avoids an overflow that adding n could cause, and cannot go
      // below zero because received never passes max_body. With a limit of 100 and 90 received, 10
      // more bytes pass and 11 do not. The chunk that breaks the limit is not delivered to
      // on_data.
      if (self->max_body > 0 && n > self->max_body - self->received) {
        self->too_large = true;
        return 0;
      }
      self->received += n;
      if (self->callbacks->on_data && !self->callbacks->on_data(data, n)) {
        self->stopped_by_caller = true;
        return 0;  // a short count aborts the transfer
      }
      return n;
    } catch (const std::exception&) {
      self->stopped_by_caller = true;
      return 0;
    }
  }

  // curl calls this regularly, also while no data arrives, which is what lets the time limits
  // expire on a silent connection. A non-zero return aborts the transfer. A limit of zero switches
  // the matching check off.
  static int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* self = static_cast<Handle*>(user);
    if (transfers_cancelled()) {
      self->stopped_by_caller = true;
      return 1;
    }
    const auto now = SteadyClock::now();
    if (self->read_timeout.count() > 0 && now - self->last_activity > self->read_timeout) {
      self->read_timed_out = true;
      return 1;
    }
    if (!self->body_started) {
      // Measured from the start of the request, so connecting, redirects and waiting for the head
      // all count towards this limit.
      if (self->first_byte_timeout.count() > 0 && now - self->started >= self->first_byte_timeout) {
        self->no_body = true;
        return 1;
      }
      return 0;
    }
    // Each byte resets the read time-out: a trickle is ended by the floor.
    if (self->low_speed_time.count() > 0 && now - self->stretch_start >= self->low_speed_time) {
      // The speed is judged over whole stretches, not continuously. With a floor of 1000 bytes in
      // 10 s, a stretch with 999 bytes ends the transfer, and one with 1000 starts a new count
      // from now.
      if (self->stretch_bytes < self->low_speed_bytes) {
        self->too_slow = true;
        return 1;
      }
      self->stretch_start = now;
      self->stretch_bytes = 0;
    }
    return 0;
  }
};

HttpClient::HttpClient(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
HttpClient::HttpClient(HttpClient&&) noexcept = default;
HttpClient& HttpClient::operator=(HttpClient&&) noexcept = default;
// Defaulted in this file because destroying the Handle through its pointer needs the complete
// type.
HttpClient::~HttpClient() = default;

// The way to obtain a client: failure to get a curl handle comes back as an Error, so a client
// that is returned holds a usable handle.
Result<HttpClient> HttpClient::create(Millis connect_timeout) {
  ensure_curl_global_init();
  auto handle = std::make_unique<Handle>();
  handle->easy.reset(curl_easy_init());
  if (!handle->easy) return Error{"failed to create a curl handle"};
  handle->connect_timeout = connect_timeout;
  return HttpClient(std::move(handle));
}

HttpOutcome HttpClient::perform(const HttpRequest& request, HttpCallbacks& callbacks) {
  HttpOutcome outcome;
  auto url = request_url(request.url);
  if (!url) {
    outcome.failure = Failure::Other;
    outcome.description = "URL cannot be parsed: " + request.url;
    return outcome;
  }
  if (transfers_cancelled()) {
    outcome.failure = Failure::Aborted;
    outcome.description = "cancelled";
    return outcome;
  }
  Handle& h = *handle_;
  CURL* easy = h.easy.get();
  // Reset keeps the handle's connection cache, so the next request may reuse one.
  curl_easy_reset(easy);
  h.callbacks = &callbacks;
  h.current_status = 0;
  h.saw_location = false;
  h.location.clear();
  h.redirect_refused = false;
  h.refused_origin.clear();
  // Everything but a plain GET without an Authorization header is bound to its origin. A HEAD is
  // bound as well, even without body or credentials.
  h.same_origin_only = request.body.has_value() || request.method != "GET" ||
                       std::any_of(request.headers.begin(), request.headers.end(),
                                   [](const std::string& line) { return starts_with_ci(line, "authorization:"); });
  h.head_received = false;
  h.final_status = 0;
  h.stopped_by_caller = false;
  h.read_timed_out = false;
  h.too_large = false;
  h.max_body = request.max_body;
  h.received = 0;
  h.has_declared_length = false;
  h.chunked = false;
  h.read_timeout = request.read_timeout;
  // This one reading also starts the request clock and the first stretch below, so all limits
  // count from the same instant.
  h.last_activity = SteadyClock::now();
  h.low_speed_bytes = request.low_speed_bytes;
  h.low_speed_time = request.low_speed_time;
  h.too_slow = false;
  h.started = h.last_activity;
  h.first_byte_timeout = request.first_byte_timeout;
  h.body_started = false;
  h.no_body = false;
  h.stretch_start = h.last_activity;
  h.stretch_bytes = 0;
  // Emptied so that any text found after the transfer was written by this one.
  h.error_buffer[0] = '\0';

  curl_easy_setopt(easy, CURLOPT_URL, url->c_str());
  // Keeps curl from using signals for its time-outs, which would affect the whole process and
  // other threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Anything but http(s) (file://, ftp://, ...) is refused, redirects included.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Zero selects curl's own default connect time-out, whereas zero for the total time-out below
  // means no limit.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(h.connect_timeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.total_timeout.count()));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, h.error_buffer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Handle::on_header);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &h);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Handle::on_body);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &h);
  if (request.receive_buffer > 0) curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, request.receive_buffer);
  // Always on: it is also where a cancellation at exit is noticed.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Handle::on_progress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &h);

  bool has_content_type = false;
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  auto add_header = [&headers](const std::string& line) {
    // The append returns the head of the list, which is the same pointer as before unless the list
    // was empty. Hence release before reset: resetting to the pointer already held would free the
    // list in use. On failure the old list stays valid and the line is left out.
    curl_slist* next = curl_slist_append(headers.get(), line.c_str());
    if (next) {
      headers.release();
      headers.reset(next);
    }
  };
  for (const auto& line : request.headers) {
    if (starts_with_ci(line, "content-type:")) has_content_type = true;
    add_header(line);
  }
  // In curl, a name with nothing after the colon removes that header.
  add_header("Expect:");  // no 100-continue round trip, no extra header

  // A POST without a body goes this way too and sends zero bytes; otherwise curl would try to read
  // the body from its read callback.
  const bool sends_fields = request.body.has_value() || request.method == "POST";
  if (sends_fields) {
    const std::string& body = request.body ? *request.body : std::string();
    // The size must be set before the copy is made: it tells curl how many bytes to take, so a
    // body containing NUL bytes is sent whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    if (!has_content_type) add_header("Content-Type:");  // no form type of curl's own
    // Setting post fields makes curl send a POST; this replaces only the method name, for instance
    // with PUT.
    if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  } else if (request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  // curl keeps the pointer and does not copy the list, so headers must outlive the transfer, and
  // no line may be added after this.
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode code = curl_easy_perform(easy);
  // The callbacks belong to the caller and may be gone after the return.
  h.callbacks = nullptr;
  outcome.head_received = h.head_received;
  outcome.status = h.final_status;
  long version = 0;
  curl_easy_getinfo(easy, CURLINFO_HTTP_VERSION, &version);
  // Tells whether the response itself marks where the body ends: by length, by chunks or by HTTP/2
  // and later framing. Without that, only the closing of the connection ends it, and a cut-off
  // body looks complete.
  outcome.body_delimited = h.has_declared_length || h.chunked || version >= CURL_HTTP_VERSION_2_0;
  if (code == CURLE_OK) {
    // on_header passes over a 3xx with a Location because it expects curl to follow it. If curl
    // finishes successfully on such a head, the status is taken from curl.
    if (!outcome.head_received) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      outcome.status = status;
      outcome.head_received = true;
    }
    return outcome;
  }
  // The flags are examined before curl's code, because a stop made by a callback reaches this
  // point only as a general write or abort error.
  if (h.redirect_refused) {
    outcome.failure = Failure::Other;
    outcome.head_received = false;
    outcome.description = "redirect to another server (" + h.refused_origin +
                          ") refused: the request carries a body or credentials";
    return outcome;
  }
  if (h.too_large) {
    outcome.failure = Failure::TooLarge;
    const std::size_t mib = std::size_t{1} << 20;
    outcome.description = "response body larger than " +
                          (request.max_body % mib == 0 ? std::to_string(request.max_body / mib) + " MiB"
                                                       : std::to_string(request.max_body) + " bytes");
    return outcome;
  }
  if (h.stopped_by_caller) {
    outcome.failure = Failure::Aborted;
    outcome.description = "stopped by the caller";
    return outcome;
  }
  if (h.too_slow) {
    outcome.failure = Failure::Timeout;
    outcome.description = "transfer too slow: fewer than " + std::to_string(request.low_speed_bytes) + " bytes in " +
                          duration_text(request.low_speed_time);
    return outcome;
  }
  if (h.no_body) {
    outcome.failure = Failure::Timeout;
    outcome.description = "no body received within " + duration_text(request.first_byte_timeout);
    return outcome;
  }
  if (h.read_timed_out) {
    outcome.failure = Failure::Timeout;
    outcome.description = "operation timed out: no data received for " +
                          std::to_string(request.read_timeout.count()) + " ms";
    return outcome;
  }
  // No flag was set, so curl itself gave up. Its time-out code covers both the connect and the
  // total time limit.
  outcome.failure = code == CURLE_OPERATION_TIMEDOUT ? Failure::Timeout
                    : is_connect_failure(code)       ? Failure::Connect
                                                     : Failure::Other;
  // curl's detailed message is preferred; the generic text for the code is used when the buffer
  // was left empty.
  outcome.description = h.error_buffer[0] ? std::string(h.error_buffer) : std::string(curl_easy_strerror(code));
  return outcome;
}

}  // namespace aul::download
