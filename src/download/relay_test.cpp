/*
 * Runs the relay functions against a real HTTP server on the local machine and checks both what
 * they return and what the server received. Each test registers canned answers by path, makes
 * calls with the fixture's settings, then compares results, error texts or recorded requests.
 * Error texts are often compared only by their beginning, because the rest comes from the HTTP
 * client. The tests near the end cover time-outs, dropped connections and size limits, and the
 * last one goes through the command dispatcher with a reply object that waits for the answer.
 */
#include "download/relay.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "download/test_http_server.hpp"

namespace aul::download {
namespace {

using testing::TestHttpServer;
using testing::TestRequest;
using testing::TestResponse;

// The remaining fields of the response, such as delays and cut-offs, keep their defaults; tests
// that need them change the returned object before registering it.
TestResponse respond(int status, std::string body, std::vector<std::pair<std::string, std::string>> headers = {}) {
  TestResponse r;
  r.status = status;
  r.body = std::move(body);
  r.headers = std::move(headers);
  return r;
}

// Routes by path; unknown paths answer 404.
class RelayTest : public ::testing::Test {
 protected:
  RelayTest()
      : server_([this](const TestRequest& request) {
          // The lock lets a test register routes while the server is already running. The matching
          // response is copied out before the lock is released.
          std::lock_guard<std::mutex> lock(mutex_);
          auto it = routes_.find(request.target);
          return it == routes_.end() ? respond(404, "missing") : it->second;
        }) {
    // The base is known only once the server has been constructed, so it is set here and not in an
    // initialiser. max_body and the two total time-outs keep their defaults unless a test changes
    // them.
    settings_.api_base = server_.base();
    settings_.connect_timeout = Millis(2000);
  }
  // Registering a path again replaces its earlier answer.
  void route(const std::string& path, TestResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(response);
  }
  std::string url(const std::string& path) const { return server_.base() + path; }

  // The mutex and the routes must be declared before server_: members are built in this order and
  // destroyed in reverse, so the handler that uses them finds them alive for as long as the server
  // exists.
  std::mutex mutex_;
  std::map<std::string, TestResponse> routes_;
  TestHttpServer server_;
  RelaySettings settings_;
};

TEST_F(RelayTest, AllowListIsAByteForBytePrefixWithSlash) {
  const std::string base = server_.base();
  const std::string refused[] = {
      base,                                        // no trailing slash
      "HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/api/",  // scheme in capitals
      base + "0/api/",                             // host merely begins with the API host
      "https://elsewhere.example/api/",
  };
  for (const auto& u : refused) {
    auto result = http_json(settings_, "GET", u, std::nullopt, std::nullopt);
    ASSERT_FALSE(result.ok()) << u;
    EXPECT_EQ(result.error().message, "http_json: URL not allowed: " + u);
  }
  // A disallowed address is reported before a bad method.
  auto both = http_json(settings_, "delete", base, std::nullopt, std::nullopt);
  EXPECT_EQ(both.error().message, "http_json: URL not allowed: " + base);
  // All the refusals happen before a request goes out, so the server has recorded none.
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(RelayTest, MethodIsUpperCasedAndLimited) {
  route("/api/x", respond(200, "ok"));
  auto got = http_json(settings_, "get", url("/api/x"), std::nullopt, std::nullopt);
  ASSERT_TRUE(got.ok()) << got.error().message;
  EXPECT_EQ(server_.requests().back().method, "GET");

  for (const char* method : {"post", "Patch"}) {
    ASSERT_TRUE(http_json(settings_, method, url("/api/x"), std::string("{}"), std::nullopt).ok());
  }
  // Index 0 is the "get" call above; the two calls of the loop follow at 1 and 2.
  auto requests = server_.requests();
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[2].method, "PATCH");
  EXPECT_EQ(requests[2].body, "{}");

  auto put = http_json(settings_, "put", url("/api/x"), std::nullopt, std::nullopt);
  EXPECT_EQ(put.error().message, "http_json: unsupported method PUT");
  auto del = http_json(settings_, "delete", url("/api/x"), std::nullopt, std::nullopt);
  EXPECT_EQ(del.error().message, "http_json: unsupported method DELETE");
  // Still the three accepted calls: PUT and DELETE were turned down without reaching the server.
  EXPECT_EQ(server_.requests().size(), 3u);
}

TEST_F(RelayTest, HeadersOfARequestWithoutBodyOrToken) {
  route("/api/x", respond(200, "ok"));
  // A POST with nullopt for both options, so each header found here would have been added by the
  // relay or the client unasked.
  ASSERT_TRUE(http_json(settings_, "POST", url("/api/x"), std::nullopt, std::nullopt).ok());
  const auto r = server_.requests().back();
  EXPECT_EQ(r.header("Accept"), "*/*");
  EXPECT_FALSE(r.has_header("User-Agent"));
  EXPECT_FALSE(r.has_header("Accept-Encoding"));
  EXPECT_FALSE(r.has_header("Content-Type"));
  EXPECT_FALSE(r.has_header("Authorization"));
  EXPECT_FALSE(r.has_header("Expect"));
  EXPECT_EQ(r.body, "");
}

TEST_F(RelayTest, EmptyBodyAndEmptyTokenAreStillSent) {
  route("/api/x", respond(200, "ok"));
  // std::string() fills the optional with an empty text, unlike nullopt. The method must stay GET
  // even though a body is attached, and the Content-Length of 0 shows that the empty body was
  // really sent.
  ASSERT_TRUE(http_json(settings_, "GET", url("/api/x"), std::string(), std::string()).ok());
  const auto r = server_.requests().back();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.header("Content-Type"), "application/json");
  EXPECT_EQ(r.header("Content-Length"), "0");
  EXPECT_EQ(r.header("Authorization"), "Bearer ");
  ASSERT_TRUE(http_json(settings_, "POST", url("/api/x"), std::string(R"({"a":"é"})"), std::string("tok")).ok());
  const auto r2 = server_.requests().back();
  EXPECT_EQ(r2.body, R"({"a":"é"})");
  EXPECT_EQ(r2.header("Authorization"), "Bearer tok");
}

TEST_F(RelayTest, ErrorStatusIsAReplyWithItsBody) {
  route("/api/auth/token/", respond(401, R"({"detail":"Credenciales inválidas"})"));
  auto got = http_json(settings_, "POST", url("/api/auth/token/"), std::string("{}"), std::nullopt);
  ASSERT_TRUE(got.ok());
  // The relay stores the status as an unsigned number and the literal here is signed;
  // nlohmann::json compares the two by value, so they are equal.
  EXPECT_EQ(got.value(), nlohmann::json::array({401, R"({"detail":"Credenciales inválidas"})"}));
}

// Only the final answer shows: the caller sees 201, not 302. For fetch_url this also means that
// the 2xx check must not trip over the redirect's own status.
TEST_F(RelayTest, RedirectIsFollowedWithoutATrace) {
  route("/api/old", respond(302, "", {{"Location", "/api/new"}}));
  route("/api/new", respond(201, "nuevo"));
  auto got = http_json(settings_, "GET", url("/api/old"), std::nullopt, std::nullopt);
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.value(), nlohmann::json::array({201, "nuevo"}));
  auto fetched = fetch_url(settings_, url("/api/old"));
  ASSERT_TRUE(fetched.ok());
  EXPECT_EQ(fetched.value(), "nuevo");
}

// The refused cases separate the reasons: a POST or PATCH is refused with or without a body, and a
// GET is refused as soon as it carries a token. A 307 asks for the same method and body to be
// repeated at the new address, which is why the sign-in case uses it.
TEST_F(RelayTest, BodiesAndCredentialsNeverFollowARedirectToAnotherServer) {
  // A second server on a port of its own, which is enough to count as another server.
  TestHttpServer other([](const TestRequest&) { return respond(200, R"({"access":"t"})"); });
  const std::string elsewhere = other.base() + "/api/auth/token/";
  route("/api/auth/token/", respond(307, "", {{"Location", elsewhere}}));
  route("/api/elsewhere", respond(302, "", {{"Location", elsewhere}}));
  route("/api/here", respond(307, "", {{"Location", "/api/auth/new/"}}));
  route("/api/auth/new/", respond(200, "same server"));
  const std::string password = R"({"email":"a@b.c","password":"secreta"})";

  struct Case {
    const char* name;
    const char* method;
    std::string path;
    std::optional<std::string> body;
    std::optional<std::string> bearer;
  } refused[] = {
      {"sign-in", "POST", "/api/auth/token/", password, std::nullopt},
      {"post without body", "POST", "/api/elsewhere", std::nullopt, std::nullopt},
      {"patch", "PATCH", "/api/elsewhere", std::string("{}"), std::nullopt},
      {"token", "GET", "/api/elsewhere", std::nullopt, std::string("tok")},
  };
  for (const auto& c : refused) {
    auto got = http_json(settings_, c.method, url(c.path), c.body, c.bearer);
    ASSERT_FALSE(got.ok()) << c.name;
    // rfind with position 0 can match only at the start, so this reads as "begins with"; whatever
    // the client appends after "refused" is left open.
    EXPECT_EQ(got.error().message.rfind("network error calling " + url(c.path) + ": redirect to another server (" +
                                            other.base() + ") refused",
                                        0),
              0u)
        << c.name << ": " << got.error().message;
  }
  // This has to stand before the plain reads below, which do reach the other server and would be
  // recorded there.
  EXPECT_TRUE(other.requests().empty());

  // On the same server the body goes along; a plain read goes anywhere.
  auto same = http_json(settings_, "POST", url("/api/here"), password, std::nullopt);
  ASSERT_TRUE(same.ok()) << same.error().message;
  EXPECT_EQ(same.value(), nlohmann::json::array({200, "same server"}));
  EXPECT_EQ(server_.requests().back().body, password);
  // The same path that was refused with a token is followed once the request is a GET with neither
  // token nor body.
  EXPECT_EQ(http_json(settings_, "GET", url("/api/elsewhere"), std::nullopt, std::nullopt).value(),
            nlohmann::json::array({200, R"({"access":"t"})"}));
  EXPECT_EQ(fetch_url(settings_, url("/api/elsewhere")).value(), R"({"access":"t"})");
}

TEST_F(RelayTest, RedirectLoopIsANetworkError) {
  route("/api/loop", respond(302, "", {{"Location", "/api/loop"}}));
  // The route points at itself, so the call can end only because the client gives up following.
  auto got = http_json(settings_, "GET", url("/api/loop"), std::nullopt, std::nullopt);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().message.rfind("network error calling " + url("/api/loop") + ": ", 0), 0u) << got.error().message;
}

TEST_F(RelayTest, InvalidUtf8BecomesReplacementCharacters) {
  // FF can never occur in UTF-8, and C3 opens a two-byte sequence that the end of the body cuts
  // short. Each becomes U+FFFD, the bytes EF BF BD. The literal is split before the b because b is
  // a hex digit and would otherwise be read as part of the escape.
  route("/api/bad", respond(200, "a\xFF" "b\xC3"));
  auto got = fetch_url(settings_, url("/api/bad"));
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.value(), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  auto json = http_json(settings_, "GET", url("/api/bad"), std::nullopt, std::nullopt);
  EXPECT_EQ(json.value()[1], "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST_F(RelayTest, FetchUrlFailsOutsideTwoHundreds) {
  // No route is registered, so the fixture's 404 answers. The reason phrase in the message is
  // looked up from the number, and 599 has none.
  auto missing = fetch_url(settings_, url("/nothing"));
  EXPECT_EQ(missing.error().message, "HTTP 404 Not Found fetching " + url("/nothing"));
  route("/boom", respond(500, "oops"));
  EXPECT_EQ(fetch_url(settings_, url("/boom")).error().message, "HTTP 500 Internal Server Error fetching " + url("/boom"));
  route("/odd", respond(599, ""));
  EXPECT_EQ(fetch_url(settings_, url("/odd")).error().message, "HTTP 599 <unknown status code> fetching " + url("/odd"));
  // An answer without content is a success with an empty string, whether it is a 204 or an empty
  // 200.
  route("/empty", respond(204, ""));
  auto empty = fetch_url(settings_, url("/empty"));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(empty.value(), "");
  route("/empty200", respond(200, ""));
  EXPECT_EQ(fetch_url(settings_, url("/empty200")).value(), "");
}

TEST_F(RelayTest, FetchUrlSendsNoHeadersOfItsOwn) {
  route("/doc", respond(200, "{}"));
  ASSERT_TRUE(fetch_url(settings_, url("/doc")).ok());
  const auto r = server_.requests().back();
  EXPECT_EQ(r.method, "GET");
  EXPECT_FALSE(r.has_header("User-Agent"));
  EXPECT_FALSE(r.has_header("Accept-Encoding"));
  EXPECT_FALSE(r.has_header("Content-Type"));
}

TEST_F(RelayTest, FetchUrlOnlyTakesHttpAndHttps) {
  for (const std::string u : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/x"}) {
    auto got = fetch_url(settings_, u);
    ASSERT_FALSE(got.ok()) << u;
    EXPECT_EQ(got.error().message.rfind("network error fetching " + u + ": ", 0), 0u) << got.error().message;
  }
  // Nor may a redirect lead there.
  route("/to-file", respond(302, "", {{"Location", "file:///etc/passwd"}}));
  auto redirected = fetch_url(settings_, url("/to-file"));
  ASSERT_FALSE(redirected.ok());
  EXPECT_EQ(redirected.error().message.rfind("network error fetching " + url("/to-file") + ": ", 0), 0u)
      << redirected.error().message;
}

TEST_F(RelayTest, UnreachableAndUnparsableAddressesAreNetworkErrors) {
  // Starting a server and stopping it again yields an address where nothing listens any more; its
  // base is read before the stop.
  TestHttpServer closed([](const TestRequest&) { return TestResponse{}; });
  const std::string gone = closed.base() + "/x";
  closed.stop();
  EXPECT_EQ(fetch_url(settings_, gone).error().message.rfind("network error fetching " + gone + ": ", 0), 0u);
  EXPECT_EQ(fetch_url(settings_, "no es una url").error().message.rfind("network error fetching no es una url: ", 0), 0u);
  // No route is needed here, since the line break in the token ends the call before anything is
  // sent.
  auto bad_header = http_json(settings_, "GET", url("/api/x"), std::nullopt, std::string("a\r\nX-Injected: 1"));
  EXPECT_EQ(bad_header.error().message.rfind("network error calling " + url("/api/x") + ": ", 0), 0u);
}

// 100 bytes at one per 50 ms would take about 5 seconds against a limit of 300 ms. Data keeps
// arriving all the while, so a limit on idle time alone would not end the call. The head comes at
// once, hence the error about the body.
TEST_F(RelayTest, TrickledBodyRunsIntoTheTotalTimeOut) {
  TestResponse slow = respond(200, std::string(100, 'x'));
  slow.trickle_bytes = 1;
  slow.trickle_interval = Millis(50);
  route("/api/slow", slow);
  settings_.http_json_timeout = Millis(300);
  settings_.fetch_url_timeout = Millis(300);
  auto json = http_json(settings_, "GET", url("/api/slow"), std::nullopt, std::nullopt);
  EXPECT_EQ(json.error().message.rfind("failed to read body of " + url("/api/slow") + ": ", 0), 0u) << json.error().message;
  auto text = fetch_url(settings_, url("/api/slow"));
  EXPECT_EQ(text.error().message.rfind("failed to read body of " + url("/api/slow") + ": ", 0), 0u) << text.error().message;
}

// The head is held back for 2000 ms and the call ends after 200 ms. With no head received, the
// same kind of time-out is reported as a network error instead of a failed read.
TEST_F(RelayTest, SlowHeadIsANetworkError) {
  TestResponse late = respond(200, "late");
  late.head_delay = Millis(2000);
  route("/api/late", late);
  settings_.http_json_timeout = Millis(200);
  auto got = http_json(settings_, "GET", url("/api/late"), std::nullopt, std::nullopt);
  EXPECT_EQ(got.error().message.rfind("network error calling " + url("/api/late") + ": ", 0), 0u) << got.error().message;
}

// 10 of the 1000 bytes arrive before the connection closes. The partial text must not be returned
// as if it were the whole body.
TEST_F(RelayTest, ConnectionDroppedMidBodyFailsTheRead) {
  TestResponse cut = respond(200, std::string(1000, 'x'));
  cut.drop_after = 10;
  route("/cut", cut);
  auto got = fetch_url(settings_, url("/cut"));
  EXPECT_EQ(got.error().message.rfind("failed to read body of " + url("/cut") + ": ", 0), 0u) << got.error().message;
}

TEST_F(RelayTest, BodiesOverTheLimitAreRefused) {
  settings_.max_body = 1000;
  // Far longer than the total time-out: only the limit can end it this soon.
  settings_.http_json_timeout = settings_.fetch_url_timeout = Millis(60000);
  TestResponse endless = respond(200, std::string(100, 'x'));
  endless.endless = true;
  route("/api/endless", endless);
  TestResponse declared = respond(200, "short");
  declared.content_length = std::size_t{1} << 40;  // refused from the head, never waited for
  route("/api/declared", declared);
  // One byte over the limit, and with a failing status: http_json reads the body and meets the
  // limit, while fetch_url stops at the head and reports the 401.
  route("/api/over", respond(401, std::string(1001, 'x')));
  route("/api/exact", respond(200, std::string(1000, 'x')));

  const std::string too_large = ": response body larger than 1000 bytes";
  for (const char* path : {"/api/endless", "/api/declared", "/api/over"}) {
    auto json = http_json(settings_, "GET", url(path), std::nullopt, std::nullopt);
    // error() is asked for only when the call failed; an unexpected success shows up as "ok" in
    // the failure output.
    EXPECT_EQ(json.ok() ? "ok" : json.error().message, "failed to read body of " + url(path) + too_large);
  }
  for (const char* path : {"/api/endless", "/api/declared"}) {
    auto text = fetch_url(settings_, url(path));
    EXPECT_EQ(text.ok() ? "ok" : text.error().message, "failed to read body of " + url(path) + too_large);
  }
  // A failing status still says so first, and a body of exactly the limit is whole.
  EXPECT_EQ(fetch_url(settings_, url("/api/over")).error().message, "HTTP 401 Unauthorized fetching " + url("/api/over"));
  EXPECT_EQ(fetch_url(settings_, url("/api/exact")).value(), std::string(1000, 'x'));
  EXPECT_EQ(http_json(settings_, "GET", url("/api/exact"), std::nullopt, std::nullopt).value(),
            nlohmann::json::array({200, std::string(1000, 'x')}));
}

TEST_F(RelayTest, AListOfTensOfMegabytesIsRefused) {
  // This test leaves max_body at its default of 8 MiB, or 8388608 bytes; the body has 9437184. The
  // message gives this limit in MiB, whereas the limit of 1000 above is given in bytes.
  route("/api/books/", respond(200, std::string(std::size_t{9} << 20, ' ')));
  auto json = http_json(settings_, "GET", url("/api/books/"), std::nullopt, std::nullopt);
  EXPECT_EQ(json.ok() ? "ok" : json.error().message,
            "failed to read body of " + url("/api/books/") + ": response body larger than 8 MiB");
  auto text = fetch_url(settings_, url("/api/books/"));
  EXPECT_EQ(text.ok() ? "ok" : text.error().message,
            "failed to read body of " + url("/api/books/") + ": response body larger than 8 MiB");
}

TEST_F(RelayTest, TheLimitLeavesRoomForLargeDocuments) {
  // Half the default limit, so it must arrive whole.
  route("/doc", respond(200, std::string(std::size_t{4} << 20, 'x')));
  auto got = fetch_url(settings_, url("/doc"));
  ASSERT_TRUE(got.ok()) << got.error().message;
  EXPECT_EQ(got.value().size(), std::size_t{4} << 20);
}

// Through the command table: results and errors as the page receives them.
class RecordingReply : public platform::Reply {
 public:
  // The prefix keeps the kind of answer in the same string as its text, so one comparison checks
  // both. It also makes every recorded answer non-empty, which wait relies on.
  void resolve_json(std::string text) override { set("json:" + text); }
  void resolve_bytes(platform::Bytes) override { set("bytes"); }
  void reject(std::string message) override { set("error:" + message); }
  std::string wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so an answer that came before the call to wait is
    // not missed. After ten seconds without one the empty string is returned, and the comparison
    // fails instead of the test hanging.
    cv_.wait_for(lock, std::chrono::seconds(10), [this] { return !answer_.empty(); });
    return answer_;
  }

 private:
  void set(std::string a) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(a);
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string answer_;
};

TEST_F(RelayTest, CommandsAnswerThroughTheDispatcher) {
  route("/api/me", respond(200, R"({"id":1})"));
  // The dispatcher gets a pointer to the pool, so the pool is declared first and destroyed last.
  platform::WorkerPool pool(2);
  commands::CommandDispatcher dispatcher(commands::CommandContext{nullptr, &pool});
  add_network_commands(dispatcher, settings_);
  auto call = [&](const std::string& name, nlohmann::json args) {
    // The reply is shared with the dispatcher. Waiting for it here makes the calls run one after
    // another.
    auto reply = std::make_shared<RecordingReply>();
    EXPECT_TRUE(dispatcher.dispatch({name, std::move(args), reply, nullptr}));
    return reply->wait();
  };
  // body is given as null and bearer is left out; both count as absent. The answer is an array
  // whose second element is text, hence the escaped inner quotes.
  EXPECT_EQ(call("http_json", {{"method", "GET"}, {"url", url("/api/me")}, {"body", nullptr}}),
            R"(json:[200,"{\"id\":1}"])");
  EXPECT_EQ(call("fetch_url", {{"url", url("/api/me")}}), R"(json:"{\"id\":1}")");
  EXPECT_EQ(call("fetch_url", {{"url", url("/none")}}), "error:HTTP 404 Not Found fetching " + url("/none"));
  EXPECT_EQ(call("http_json", {{"method", "GET"}, {"url", "x"}}), "error:http_json: URL not allowed: x");
}

}  // namespace
}  // namespace aul::download
