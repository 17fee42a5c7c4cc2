/*
 * Tests the downloader mostly as a whole, against a local HTTP server, with smaller tests of file
 * selection, local paths, progress figures and the body bound. The fixture serves canned responses
 * by request target; a test registers its routes and a manifest, then run() starts a download and
 * drains the queued retry pauses on its own thread, so those pauses cost no real time. What is
 * checked afterwards is the final status, the events in order, the files on disk, the requests the
 * server saw and the log lines. Runs within one test share the server, data directory, log and
 * recorded pauses, while each gets a fresh channel.
 */
#include "download/downloader.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <stdlib.h>

#include <deque>
#include <fstream>
#include <map>
#include <mutex>

#include "download/test_http_server.hpp"

namespace aul::download {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TestHttpServer;
using testing::TestRequest;
using testing::TestResponse;

// The defaults suit tests that look at the URL alone: an image of undeclared size, so neither the
// kind nor a size affects the result.
ManifestAsset asset(std::string url, std::string kind = "image", std::optional<std::uint64_t> size = std::nullopt) {
  return {std::move(url), std::move(kind), size};
}

// Reduces the files to their URLs in order, so one comparison covers both which files were
// selected and that their order was kept.
std::vector<std::string> urls(const std::vector<ManifestAsset>& files) {
  std::vector<std::string> out;
  for (const auto& f : files) out.push_back(f.url);
  return out;
}

// ---------------------------------------------------------------- selection

TEST(SelectionTest, WebmTwinReplacesMp4) {
  // A twin is matched by path without its extension: host, query and fragment do not count, and
  // the extension's case is ignored, but the stem's case matters. So /x/a.mp4 gives way to
  // /x/a.webm on another host and /x/A.mp4#t to /x/A.WEBM, while /y/a.mp4 stays beside /y/A.webm.
  // An address that does not parse, or has no extension, passes through untouched.
  const std::vector<ManifestAsset> files = {
      asset("https://a/x/a.mp4"), asset("https://b/x/a.webm?v=2"), asset("https://a/x/b.mp4"),
      asset("https://a/x/A.WEBM"), asset("https://a/x/A.mp4#t"), asset("https://a/y/A.webm"),
      asset("https://a/y/a.mp4"), asset("https://a/x/c.MP4"), asset("https://a/x/c.webm"),
      asset("no es url.mp4"), asset("https://a/noext"),
  };
  EXPECT_EQ(urls(prefer_webm_over_mp4(files)),
            (std::vector<std::string>{"https://b/x/a.webm?v=2", "https://a/x/b.mp4", "https://a/x/A.WEBM",
                                      "https://a/y/A.webm", "https://a/y/a.mp4", "https://a/x/c.webm",
                                      "no es url.mp4", "https://a/noext"}));
}

TEST(SelectionTest, SplitsAtTheLastDotOfTheWholePath) {
  // The last dot is sought in the whole path, not in the last segment, so a dot in a directory
  // name yields the extension "2/clip". That matches neither webm nor mp4, so such a file is left
  // alone by the twin selection.
  EXPECT_EQ(split_url_extension("https://h/v1.2/clip"), std::make_pair(std::string("/v1"), std::string("2/clip")));
  // The query is no part of the path, so its ".mp4" does not count. The extension is lower-cased
  // while the stem keeps its case.
  EXPECT_EQ(split_url_extension("https://h/a/B.WebM?x.mp4"), std::make_pair(std::string("/a/B"), std::string("webm")));
  EXPECT_EQ(split_url_extension("https://h/a/b"), std::nullopt);
  // Without a scheme this is no absolute URL, so there is no split although the text ends in a
  // known extension.
  EXPECT_EQ(split_url_extension("a.webm"), std::nullopt);
  EXPECT_EQ(collect_webm_stems({asset("https://h/a.webm"), asset("https://h/b.mp4")}), std::set<std::string>{"/a"});
}

TEST(SelectionTest, DropsOnlyKindVideoExactly) {
  // The kind decides, compared letter by letter: "Video" with a capital is kept, and so is its
  // .webm address, because the extension plays no part here.
  const std::vector<ManifestAsset> files = {asset("https://h/1.webm", "video"), asset("https://h/2.webm", "Video"),
                                            asset("https://h/3.mp3", "audio")};
  EXPECT_EQ(urls(drop_video_assets(files)), (std::vector<std::string>{"https://h/2.webm", "https://h/3.mp3"}));
}

// ---------------------------------------------------------------- local paths

TEST(LocalPathTest, Table) {
  // The whole URL path is kept below the content directory, host, query and fragment dropped.
  // Bytes outside ASCII and spaces are percent-encoded, and an encoded slash stays encoded, so it
  // cannot become a directory separator. Dot segments are resolved before the path is joined. An
  // address that does not parse becomes a single name: leading slashes go and the others turn into
  // "_", as "//sin-esquema/a" gives "sin-esquema_a".
  const fs::path dir = "/data/book/mi-libro";
  struct Case {
    const char* url;
    fs::path expected;
  } cases[] = {
      {"https://m/books/mi-libro/p1.webm", dir / "books/mi-libro/p1.webm"},
      {"https://m//double//p.png?x=1#y", dir / "double//p.png"},
      {"https://m/audio/canci\xC3\xB3n 1.mp3", dir / "audio/canci%C3%B3n%201.mp3"},
      {"https://m/a%2Fb.mp3", dir / "a%2Fb.mp3"},
      {"https://m/x/../y/./z.png", dir / "y/z.png"},
      {"https://other/x/p1.webm?v=1", dir / "x/p1.webm"},
      {"no/es una/url", dir / "no_es una_url"},
      {"//sin-esquema/a", dir / "sin-esquema_a"},
      {"..", dir / ".."},  // refused later: it leaves the content directory
  };
  // Paths compare component by component, so a doubled slash in the expected value counts as one
  // separator.
  for (const auto& c : cases) EXPECT_EQ(local_path_for_url(dir, c.url), c.expected) << c.url;
}

// ---------------------------------------------------------------- throttle

class RecordingChannel : public platform::Channel {
 public:
  // The text is parsed before it is moved into texts_, since the move leaves it unspecified. An
  // event that is not valid JSON throws here, at the send that caused it. The lock is needed
  // because the dispatcher test sends from a worker thread while the test's thread reads.
  void send(std::string text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(json::parse(text));
    texts_.push_back(std::move(text));
  }
  // Returns a copy made under the lock, so a caller can walk the events without holding the mutex
  // or seeing the vector grow.
  std::vector<json> events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  // The raw texts are kept beside the parsed events because a parsed object no longer tells the
  // order of its keys; tests that fix the exact wire text compare these.
  std::vector<std::string> texts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
  }
  // The tags, with runs of "progress" collapsed into one "progress*".
  std::vector<std::string> outline() const {
    std::vector<std::string> out;
    for (const auto& e : events()) {
      std::string tag = e["event"];
      // An empty currentAsset marks the closing "progress", which keeps its plain tag and is
      // therefore told apart from those sent during a file.
      if (tag == "progress" && e["data"]["currentAsset"] != "") tag = "progress*";
      // Merges neighbours only: with an "assetDone" or "assetFailed" between them, the progress of
      // two files gives two entries. How many pieces a body arrives in thus does not change the
      // outline.
      if (tag == "progress*" && !out.empty() && out.back() == tag) continue;
      out.push_back(tag);
    }
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<json> events_;
  std::vector<std::string> texts_;
};

TEST(ProgressThrottleTest, AtMostOneEventPer100Ms) {
  auto channel = std::make_shared<RecordingChannel>();
  SteadyClock::time_point now{};
  // The clock captures `now` by reference, so the test moves time by assigning to it and the
  // throttle needs no sleeping.
  DownloadProgress progress(channel, 1000, 2, [&now] { return now; });
  progress.start();
  // start() sets the throttle at 0 ms, so 0, 50 and 99 are too early and 100 passes. That restarts
  // the count: 150 and 199 lie 50 and 99 ms after it, 200 passes, and 450 passes again.
  const int offsets[] = {0, 50, 99, 100, 150, 199, 200, 450};
  SteadyClock::time_point base = now;
  for (int ms : offsets) {
    now = base + std::chrono::milliseconds(ms);
    // The byte figure equals the offset in milliseconds, so each recorded event shows which call
    // produced it.
    progress.emit_progress("u", static_cast<std::uint64_t>(ms));
  }
  // The clock still stands at 450, where an event has just been sent, so the closing event appears
  // only because finish() ignores the throttle.
  progress.finish();
  const auto events = channel->events();
  ASSERT_EQ(events.size(), 5u);  // started, 100, 200, 450, closing
  EXPECT_EQ(events[1]["data"]["downloadedBytes"], 100);
  EXPECT_EQ(events[2]["data"]["downloadedBytes"], 200);
  EXPECT_EQ(events[3]["data"]["downloadedBytes"], 450);
  EXPECT_EQ(events[3]["data"]["currentAsset"], "u");
  EXPECT_EQ(events[4]["data"]["currentAsset"], "");
}

// ---------------------------------------------------------------- whole downloads

// Pauses are recorded and run at once, on the test's thread.
class ManualScheduler : public Scheduler {
 public:
  // Queues the task without running it, so the caller returns first, as it would with a real
  // timer. The delay is recorded but not waited for.
  void post_after(Millis delay, std::function<void()> task) override {
    std::lock_guard<std::mutex> lock(mutex_);
    delays.push_back(delay);
    tasks_.push_back(std::move(task));
  }
  // Returns false when nothing is queued, which ends the loop in run(). Tasks come out in the
  // order they were posted, not by their delay.
  bool run_one() {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (tasks_.empty()) return false;
      // The task is taken out under the lock but called after it is released: a retry may post its
      // next pause from inside the task, and post_after would then block for good on the same
      // mutex.
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
    return true;
  }
  // Grows over the whole test, not per download: a test that runs twice sees the pauses of both
  // runs here.
  std::vector<Millis> delays;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six X in place, so it needs a writable buffer that outlives the call; a
    // temporary or a string literal would not do. The path is then copied into path_.
    std::string pattern = (fs::temp_directory_path() / "aul-download-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor,
    // which would end the whole test program.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void write_file(const fs::path& path, const std::string& content) {
  fs::create_directories(path.parent_path());
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file, so a following download sees its full length. An existing file is truncated first.
  std::ofstream(path, std::ios::binary) << content;
}

std::string read_file(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so tests that care whether a file
  // exists ask for that separately.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets the body alone; the status, framing and timing keep the defaults of TestResponse, and tests
// adjust those fields afterwards.
TestResponse ok(std::string body) {
  TestResponse r;
  r.body = std::move(body);
  return r;
}

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest()
      : server_([this](const TestRequest& request) {
          std::lock_guard<std::mutex> lock(mutex_);
          // The key is the full request target, query included and percent-encoded as sent, so the
          // same path under two queries needs two routes.
          auto it = routes_.find(request.target);
          if (it != routes_.end()) return it->second;
          // A target without a route answers 404. Several tests rely on this to make a file or a
          // manifest fail without registering anything.
          TestResponse missing;
          missing.status = 404;
          return missing;
        }) {
    settings_.api_base = server_.base();
    // These bounds are far below the defaults of 15 and 30 seconds, so a test whose server falls
    // silent still ends soon. The low-speed and first-byte limits keep their defaults unless a
    // test changes them.
    settings_.connect_timeout = Millis(2000);
    settings_.read_timeout = Millis(2000);
    settings_.manifest_timeout = Millis(2000);
  }

  void route(const std::string& path, TestResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Assignment replaces an earlier response, so a test can serve a file badly in one run and
    // well in the next.
    routes_[path] = std::move(response);
  }
  // The address uses the plural segment ("books", "fasciculos"), while run() and content_dir()
  // take the item's kind ("book", "fasciculo"). Mixing them up gives a 404 or the wrong directory.
  // The slug is inserted as it stands, without encoding.
  void manifest(const std::string& kind_segment, const std::string& slug, const json& assets) {
    route("/api/" + kind_segment + "/" + slug + "/manifest/",
          ok(json{{"slug", slug}, {"version", "1"}, {"assets", assets}}.dump()));
  }
  std::string url(const std::string& path) const { return server_.base() + path; }
  fs::path content_dir(const std::string& kind, const std::string& slug) const { return data_.path() / kind / slug; }

  struct Outcome {
    // Stays empty when `done` was not called, which tests can thus tell from a failure; they check
    // it before looking inside.
    std::optional<Status> status;
    std::vector<json> events;
  };

  // Runs a download to its end on this thread, pauses included.
  Outcome run(const std::string& slug, const std::string& kind, bool sign_language = true) {
    auto channel = std::make_shared<RecordingChannel>();
    // channel_ points at the latest run's channel, so a test with several runs must read texts()
    // or outline() before it starts the next one.
    channel_ = channel;
    std::optional<Status> status;
    DownloadEnvironment env;
    env.data_dir = [this]() -> Result<fs::path> { return data_.path(); };
    env.scheduler = scheduler_;
    env.now = now_;
    // Assigned only when a test set it, because an empty function would replace the default that
    // asks the real disk.
    if (free_space_) env.free_space = free_space_;
    env.log = [this](const std::string& line) {
      // The same mutex guards the routes, so run() must not hold it around download_content: a log
      // line or a request would then wait for it for ever.
      std::lock_guard<std::mutex> lock(mutex_);
      log_.push_back(line);
    };
    // The callback writes to a local variable by reference. That works because the loop below runs
    // the queued retries before run() returns.
    download_content({slug, kind, sign_language, channel}, settings_, env, [&](Status s) { status = std::move(s); });
    // The scheduler belongs to the fixture, so this loop also runs tasks queued by a download
    // started earlier in the same test.
    while (scheduler_->run_one()) {
    }
    return {std::move(status), channel->events()};
  }

  // Members are built in this order and destroyed in reverse, so the mutex and the routes exist
  // before the server can call its handler and outlive it. Moving server_ above them would break
  // that.
  std::mutex mutex_;
  std::map<std::string, TestResponse> routes_;
  TestHttpServer server_;
  TempDir data_;
  DownloadSettings settings_;
  std::shared_ptr<ManualScheduler> scheduler_ = std::make_shared<ManualScheduler>();
  std::shared_ptr<RecordingChannel> channel_;
  std::vector<std::string> log_;
  std::function<std::optional<std::uint64_t>(const fs::path&)> free_space_;
  // Each reading of the clock is 150 ms after the last, so every piece shows.
  NowFn now_ = [t = std::make_shared<SteadyClock::time_point>()] {
    *t += std::chrono::milliseconds(150);
    // The time sits behind a shared pointer, so the copies of now_ given to each run advance one
    // common clock. Each step of 150 ms is longer than the throttle's 100 ms.
    return *t;
  };
};

TEST_F(DownloadTest, ThreeFilesOnePresentOneFailingOneDownloaded) {
  const std::string first = url("/m/p1.webm"), second = url("/m/p2.mp3"), third = url("/m/sub/p3.png");
  // The three declared sizes, 22 + 1000 + 3000, make the total of 4022 expected in the events
  // below.
  manifest("books", "cuento", json::array({{{"url", first}, {"kind", "video"}, {"size_bytes", 22}},
                                           {{"url", second}, {"kind", "audio"}, {"size_bytes", 1000}},
                                           {{"url", third}, {"kind", "image"}, {"size_bytes", 3000}}}));
  // The content is exactly as long as the manifest declares, so the file counts as present and is
  // reported as skipped. It has no route, so a request for it would fail.
  write_file(content_dir("book", "cuento") / "m/p1.webm", "present, 22 bytes long");
  TestResponse cut = ok(std::string(1000, 'a'));
  cut.drop_after = 400;  // every attempt breaks off mid-body
  route("/m/p2.mp3", cut);
  TestResponse trickle = ok(std::string(3000, 'b'));
  // The body goes out in three pieces of 1000 bytes, so progress can be seen within the file.
  trickle.trickle_bytes = 1000;
  trickle.trickle_interval = Millis(5);
  route("/m/sub/p3.png", trickle);

  auto out = run("cuento", "book");
  ASSERT_TRUE(out.status.has_value());
  // A file that fails does not fail the command: the status is success and the file is listed in
  // failedAssets of the closing "complete".
  EXPECT_TRUE(out.status->ok());
  EXPECT_EQ(channel_->outline(), (std::vector<std::string>{"started", "assetDone", "progress*", "assetFailed",
                                                           "progress*", "assetDone", "progress", "complete"}));
  // Attempt n is followed by a pause of n times 700 ms, and the third and last by none, so three
  // attempts leave two pauses.
  EXPECT_EQ(scheduler_->delays, (std::vector<Millis>{Millis(700), Millis(1400)}));

  const auto& ev = out.events;
  const fs::path dir = content_dir("book", "cuento");
  // Compared as raw text because this also fixes the order of the keys, which the comparisons of
  // parsed objects below ignore.
  EXPECT_EQ(channel_->texts().front(), R"({"event":"started","data":{"totalAssets":3,"totalBytes":4022}})");
  EXPECT_EQ(ev[1]["data"], (json{{"url", first}, {"localPath", (dir / "m/p1.webm").string()}, {"sizeBytes", 22},
                                 {"skipped", true}}));
  std::size_t i = 2;
  for (; ev[i]["event"] == "progress"; ++i) {
    EXPECT_EQ(ev[i]["data"]["currentAsset"], second);
    EXPECT_GT(ev[i]["data"]["downloadedBytes"].get<std::uint64_t>(), 22u);
    // The bound is the 22 bytes already counted plus the 400 that arrive before the cut. It holds
    // over all three attempts, so a new attempt starts its count afresh instead of adding to the
    // last one.
    EXPECT_LE(ev[i]["data"]["downloadedBytes"].get<std::uint64_t>(), 422u);
    EXPECT_EQ(ev[i]["data"]["assetsDone"], 1);
  }
  EXPECT_EQ(ev[i]["data"]["url"], second);
  EXPECT_EQ(ev[i]["data"]["message"].get<std::string>().rfind("lectura: ", 0), 0u) << ev[i];
  for (++i; ev[i]["event"] == "progress"; ++i) EXPECT_EQ(ev[i]["data"]["currentAsset"], third);
  // 22 + 3000: the bytes received of the failed second file are not counted once it has been given
  // up.
  EXPECT_EQ(ev[i - 1]["data"]["downloadedBytes"], 3022);
  EXPECT_EQ(ev[i]["data"], (json{{"url", third}, {"localPath", (dir / "m/sub/p3.png").string()}, {"sizeBytes", 3000},
                                 {"skipped", false}}));
  // The failed file keeps its declared 1000 bytes in the total, so the closing figures stop at
  // 3022 of 4022, with two of three files done.
  EXPECT_EQ(ev[i + 1]["data"], (json{{"downloadedBytes", 3022}, {"totalBytes", 4022}, {"assetsDone", 2},
                                     {"totalAssets", 3}, {"currentAsset", ""}}));
  EXPECT_EQ(ev[i + 2]["data"], (json{{"slug", "cuento"}, {"failedAssets", {second}}}));

  EXPECT_EQ(read_file(dir / "m/sub/p3.png"), std::string(3000, 'b'));
  // Neither the temporary file nor the final one may remain after a failure, since a later run
  // would take a leftover under the final name for a present file.
  EXPECT_FALSE(fs::exists(dir / "m/p2.mp3.part"));
  EXPECT_FALSE(fs::exists(dir / "m/p2.mp3"));
  EXPECT_FALSE(fs::exists(dir / "m/sub/p3.png.part"));
}

TEST_F(DownloadTest, OneConnectionServesTheWholeCall) {
  manifest("fasciculos", "f1", json::array({{{"url", url("/a.png")}, {"kind", "image"}},
                                            {{"url", url("/b.png")}, {"kind", "image"}},
                                            {{"url", url("/c.png")}, {"kind", "image"}}}));
  for (const char* p : {"/a.png", "/b.png", "/c.png"}) route(p, ok("data"));
  auto out = run("f1", "fasciculo");
  ASSERT_TRUE(out.status && out.status->ok());
  EXPECT_EQ(server_.requests().size(), 4u);
  // Four requests over one connection: the manifest's connection is reused for the files, so each
  // response must be read to its end before the next request.
  EXPECT_EQ(server_.connections(), 1);
}

TEST_F(DownloadTest, NothingSelected) {
  manifest("books", "solo-video", json::array({{{"url", url("/v.webm")}, {"kind", "video"}, {"size_bytes", 5}}}));
  // Without sign language the only file, a video, is dropped. An empty selection still succeeds
  // and sends its three events, with a null total although the manifest gave a size for the
  // dropped file.
  auto out = run("solo-video", "book", false);
  ASSERT_TRUE(out.status && out.status->ok());
  EXPECT_EQ(channel_->texts(),
            (std::vector<std::string>{
                R"({"event":"started","data":{"totalAssets":0,"totalBytes":null}})",
                R"({"event":"progress","data":{"downloadedBytes":0,"totalBytes":null,"assetsDone":0,"totalAssets":0,"currentAsset":""}})",
                R"({"event":"complete","data":{"slug":"solo-video","failedAssets":[]}})"}));
}

TEST_F(DownloadTest, TotalIsNullWhenAnySizeIsMissing) {
  manifest("books", "sizes", json::array({{{"url", url("/a.png")}, {"kind", "image"}, {"size_bytes", 4}},
                                          {{"url", url("/b.png")}, {"kind", "image"}}}));
  route("/a.png", ok("data"));
  route("/b.png", ok("data"));
  run("sizes", "book");
  // One file without a size makes the whole total unknown. A sum of just the known sizes, 4 here,
  // would be passed as soon as the second file arrived.
  EXPECT_EQ(channel_->texts().front(), R"({"event":"started","data":{"totalAssets":2,"totalBytes":null}})");
}

struct EarlyCase {
  const char* name;
  std::string kind;
  std::string slug;
  // A trailing "*" means that the message must only begin with the text before it; this serves the
  // cases whose message ends in the parser's own wording.
  std::string message;
};

class EarlyFailureTest : public DownloadTest, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyFailureTest, SentAsErrorEventAndAsTheCommandsError) {
  // Three unusable manifests: an error status, a complete object followed by more text, and an
  // empty body. The slug "nadie" has no route on purpose and gets the 404.
  route("/api/books/roto/manifest/", [] {
    TestResponse r;
    r.status = 500;
    return r;
  }());
  route("/api/books/basura/manifest/", ok("{\"slug\":\"basura\"} tail"));
  route("/api/books/vacio/manifest/", ok(""));
  auto out = run(GetParam().slug, GetParam().kind);
  ASSERT_TRUE(out.status.has_value());
  ASSERT_FALSE(out.status->ok());
  const std::string& message = out.status->error().message;
  if (GetParam().message.back() == '*') {
    EXPECT_EQ(message.rfind(GetParam().message.substr(0, GetParam().message.size() - 1), 0), 0u) << message;
  } else {
    EXPECT_EQ(message, GetParam().message);
  }
  // A failure before the files sends a single event, without a "started" before it, and its text
  // equals the error handed to the command's callback.
  ASSERT_EQ(out.events.size(), 1u);
  EXPECT_EQ(channel_->texts()[0], error_event(message));
  // A refused item leaves no directory behind. For the slugs "" and "." this path is the kind's
  // directory itself, so that must not have been made either.
  EXPECT_FALSE(fs::exists(data_.path() / GetParam().kind / GetParam().slug));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EarlyFailureTest,
    ::testing::Values(
        EarlyCase{"capital_kind", "Book", "x", "unknown kind: Book"},
        EarlyCase{"plural_kind", "books", "x", "unknown kind: books"},
        EarlyCase{"empty_slug", "book", "", "invalid slug: "},
        EarlyCase{"dot_slug", "book", ".", "invalid slug: ."},
        EarlyCase{"dotdot_slug", "book", "..", "invalid slug: .."},
        EarlyCase{"slash_slug", "book", "a/b", "invalid slug: a/b"},
        EarlyCase{"backslash_slug", "fasciculo", "a\\b", "invalid slug: a\\b"},
        EarlyCase{"dots_inside_slug", "book", "x..y", "invalid slug: x..y"},
        EarlyCase{"manifest_500", "book", "roto", "manifest HTTP 500 Internal Server Error para roto"},
        EarlyCase{"manifest_404", "book", "nadie", "manifest HTTP 404 Not Found para nadie"},
        EarlyCase{"manifest_trailing_data", "book", "basura", "no se pudo leer el manifest (¿conexión?): *"},
        EarlyCase{"manifest_empty", "book", "vacio", "no se pudo leer el manifest (¿conexión?): *"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, AServerThatCannotBeReachedFailsItsOtherFilesAtOnce) {
  TestHttpServer gone([](const TestRequest&) { return TestResponse{}; });
  const std::string far = gone.base();
  // Stopping the server after reading its address leaves a port where nothing listens, so
  // connecting fails at once instead of timing out.
  gone.stop();
  route("/m/ok.png", ok("png"));
  manifest("books", "sin-red", json::array({{{"url", far + "/m/a.mp3"}, {"kind", "audio"}},
                                            {{"url", far + "/m/b.mp3"}, {"kind", "audio"}},
                                            {{"url", url("/m/ok.png")}, {"kind", "image"}},
                                            {{"url", far + "/m/c.mp3"}, {"kind", "audio"}}}));
  auto out = run("sin-red", "book");
  ASSERT_TRUE(out.status && out.status->ok());
  // Three attempts for the first file of the server only; the file on a live server still arrives.
  EXPECT_EQ(scheduler_->delays, (std::vector<Millis>{Millis(700), Millis(1400)}));
  EXPECT_EQ(channel_->outline(), (std::vector<std::string>{"started", "assetFailed", "assetFailed", "progress*",
                                                           "assetDone", "assetFailed", "progress", "complete"}));
  const auto first = out.events[1]["data"]["message"].get<std::string>();
  EXPECT_EQ(first.rfind("red: ", 0), 0u) << first;
  // The files after the first on the same dead server repeat its message word for word, since they
  // fail without an attempt of their own.
  EXPECT_EQ(out.events[2]["data"]["message"], first);
  // Counted from the end: "complete", the closing "progress", and before them the failure of the
  // last file. The number of progress events of the good file thus does not matter.
  EXPECT_EQ(out.events[out.events.size() - 3]["data"]["message"], first);
  EXPECT_EQ(out.events.back()["data"]["failedAssets"], json::array({far + "/m/a.mp3", far + "/m/b.mp3", far + "/m/c.mp3"}));
}

TEST_F(DownloadTest, AnOversizedManifestIsRefusedWithoutReadingItAll) {
  // 9 MiB of valid JSON: the extra key would be skipped if the whole body were read.
  const std::string huge =
      R"({"slug":"grande","version":"1","assets":[],"relleno":")" + std::string(9u << 20, 'x') + "\"}";
  route("/api/books/grande/manifest/", ok(huge));
  auto out = run("grande", "book");
  ASSERT_TRUE(out.status && !out.status->ok());
  EXPECT_EQ(out.status->error().message, "no se pudo leer el manifest (¿conexión?): el manifest supera 8 MiB");
  EXPECT_EQ(channel_->texts(), (std::vector<std::string>{error_event(out.status->error().message)}));
}

TEST_F(DownloadTest, TotalThatWouldWrapIsUnknown) {
  free_space_ = [](const fs::path&) -> std::optional<std::uint64_t> { return UINT64_MAX; };  // whatever this disk has
  // Added in 64 bits, the two sizes would wrap round to 1, a total that the first few bytes would
  // pass. The sum is reported as unknown instead.
  manifest("books", "enorme", json::array({{{"url", url("/a.png")}, {"kind", "image"}, {"size_bytes", UINT64_MAX}},
                                           {{"url", url("/b.png")}, {"kind", "image"}, {"size_bytes", 2}}}));
  run("enorme", "book");
  EXPECT_EQ(channel_->texts().front(), R"({"event":"started","data":{"totalAssets":2,"totalBytes":null}})");
}

// Every "progress" stays within its total, and the closing one counts each
// finished file by its real size.
void expect_true_figures(const std::vector<json>& events) {
  for (const auto& e : events) {
    // With a null total there is no bound to compare against, so those events are passed over.
    if (e["event"] != "progress" || e["data"]["totalBytes"].is_null()) continue;
    EXPECT_LE(e["data"]["downloadedBytes"].get<std::uint64_t>(), e["data"]["totalBytes"].get<std::uint64_t>()) << e;
  }
}

TEST_F(DownloadTest, TheTransferNotTheDeclaredSizeSaysWhenAFileIsWhole) {
  using Framing = TestResponse::Framing;
  struct Case {
    const char* name;
    std::optional<std::uint64_t> declared;
    std::string body;
    Framing framing;
    std::optional<std::size_t> advertised;  // a Content-Length other than the body's
    std::optional<std::size_t> cut_after;
    bool endless;
    const char* kept;     // the file's content afterwards; null: no file
    const char* failure;  // the start of the "assetFailed" message; null: "assetDone"
    bool logged;          // a line says the file differs from the manifest
  };
  // 512 KiB against a declared size of 3 bytes: far longer than announced, yet under the bound of
  // 1 MiB + 3 for so small a file, so it is accepted. The table below points into this string,
  // which must outlive it.
  const std::string many(512u << 10, 'l');
  // What settles most cases is whether the transfer itself ended properly. A length or chunks
  // prove that, so a body of another size is kept and logged, but a body ended by closing the
  // connection must match the declared size. The bound for 1 declared byte is 1 + 1048576 =
  // 1048577, and the advertised length is one more.
  const Case cases[] = {
      {"same.png", 4, "abcd", Framing::Length, {}, {}, false, "abcd", nullptr, false},
      {"shorter.png", 10, "abcd", Framing::Length, {}, {}, false, "abcd", nullptr, true},
      {"longer.png", 3, many, Framing::Length, {}, {}, false, many.c_str(), nullptr, true},
      {"chunked-longer.png", 5, "chunked!!", Framing::Chunked, {}, {}, false, "chunked!!", nullptr, true},
      {"chunked-shorter.png", 50, "chunked!!", Framing::Chunked, {}, {}, false, "chunked!!", nullptr, true},
      {"undeclared.png", std::nullopt, "abcde", Framing::Length, {}, {}, false, "abcde", nullptr, false},
      {"undeclared-closed.png", std::nullopt, "abcde", Framing::Close, {}, {}, false, "abcde", nullptr, false},
      {"closed-same.png", 5, "abcde", Framing::Close, {}, {}, false, "abcde", nullptr, false},
      // Without a length nor chunks, a shorter body cannot be told from a cut one.
      {"closed-shorter.png", 10, "abcd", Framing::Close, {}, {}, false, nullptr,
       "tamaño distinto del manifest: 4 bytes recibidos, 10 declarados", false},
      {"cut-length.png", 4, "abcd", Framing::Length, {}, 2, false, nullptr, "lectura: ", false},
      {"cut-chunks.png", 4, "abcd", Framing::Chunked, {}, 2, false, nullptr, "lectura: ", false},
      // Far beyond the declared size: refused at its Content-Length, or as it passes the bound.
      {"far-advertised.png", 1, "x", Framing::Length, static_cast<std::size_t>(largest_body(1) + 1), {}, false, nullptr,
       "tamaño muy superior al del manifest: más de 1048577 bytes, 1 declarados", false},
      {"far-streamed.png", 1, std::string(65536, 'x'), Framing::Close, {}, {}, true, nullptr,
       "tamaño muy superior al del manifest: más de 1048577 bytes, 1 declarados", false},
  };
  json assets = json::array();
  for (const auto& c : cases) {
    // The query stands for a signature in the address. The checks on the log below need it, to
    // show that it is cut off before a line is written.
    json a = {{"url", url(std::string("/t/") + c.name + "?firma=secreta")}, {"kind", "image"}};
    if (c.declared) a["size_bytes"] = *c.declared;
    assets.push_back(a);
    TestResponse r = ok(c.body);
    r.framing = c.framing;
    r.content_length = c.advertised;
    r.drop_after = c.cut_after;
    r.endless = c.endless;
    route(std::string("/t/") + c.name + "?firma=secreta", r);
  }
  manifest("books", "tam", assets);
  auto out = run("tam", "book");
  ASSERT_TRUE(out.status && out.status->ok());

  std::map<std::string, json> done, failed;
  for (const auto& e : out.events) {
    if (e["event"] == "assetDone") done[e["data"]["url"]] = e["data"];
    if (e["event"] == "assetFailed") failed[e["data"]["url"]] = e["data"];
  }
  const fs::path dir = content_dir("book", "tam") / "t";
  for (const auto& c : cases) {
    const std::string address = url(std::string("/t/") + c.name + "?firma=secreta");
    if (c.kept) {
      EXPECT_EQ(read_file(dir / c.name), c.kept) << c.name;
      ASSERT_EQ(done.count(address), 1u) << c.name;
      EXPECT_EQ(done[address]["sizeBytes"], std::strlen(c.kept)) << c.name;
    } else {
      // A failed transfer must not leave its body under the final name, where the next run would
      // take it for a present file.
      EXPECT_FALSE(fs::exists(dir / c.name)) << c.name;
      ASSERT_EQ(failed.count(address), 1u) << c.name;
      EXPECT_EQ(failed[address]["message"].get<std::string>().rfind(c.failure, 0), 0u) << failed[address];
    }
    EXPECT_FALSE(fs::exists(dir / (std::string(c.name) + ".part"))) << c.name;
    // The address without its query, both lengths.
    const std::string line = url(std::string("/t/") + c.name) + ": " + std::to_string(c.kept ? std::strlen(c.kept) : 0) +
                             " bytes received, the manifest declares " + std::to_string(c.declared.value_or(0)) +
                             "; the file is kept as received";
    // Cases that should not be logged expect a count of 0 for the same wording, so an unneeded
    // line would also be noticed.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), line), c.logged ? 1 : 0) << c.name;
  }
  // Four cases differ from their declared size and are kept: shorter and longer, each with a
  // length and with chunks. The exact count also rules out unexpected lines of another wording.
  EXPECT_EQ(log_.size(), 4u);
  for (const auto& line : log_) EXPECT_EQ(line.find("secreta"), std::string::npos) << line;
  // Eight of the thirteen files are kept; the five failed ones do not count as done.
  EXPECT_EQ(out.events[out.events.size() - 2]["data"]["assetsDone"], 8);
}

TEST_F(DownloadTest, AFileOfNoUsableSizeStopsAtTheCeiling) {
  // The ceiling is lowered to 1 MiB, so the endless bodies reach it quickly instead of after 4
  // GiB.
  settings_.largest_file = 1u << 20;
  TestResponse endless = ok(std::string(65536, 'e'));
  endless.framing = TestResponse::Framing::Close;
  endless.endless = true;
  TestResponse advertised = ok("x");
  // One byte above the ceiling is announced, so this case can be refused from the head although
  // its real body is a single byte.
  advertised.content_length = (1u << 20) + 1;
  struct Case {
    const char* name;
    json size;  // null: the key is left out
    TestResponse response;
    bool kept;
  };
  const Case cases[] = {
      {"missing.webm", nullptr, endless, false},
      {"null.webm", json::object({{"size_bytes", nullptr}}), endless, false},
      {"huge.webm", json::object({{"size_bytes", UINT64_MAX - 1}}), endless, false},
      {"past-ceiling.webm", json::object({{"size_bytes", (1u << 20) + 1}}), advertised, false},
      {"small.webm", json::object({{"size_bytes", nullptr}}), ok(std::string(300000, 's')), true},
  };
  json assets = json::array();
  for (const auto& c : cases) {
    json a = {{"url", url(std::string("/u/") + c.name)}, {"kind", "video"}};
    // A size that is not an object leaves the key out, while an object may hold an explicit null.
    // The manifest can express both, and both must mean an undeclared size.
    if (c.size.is_object()) a.update(c.size);
    assets.push_back(a);
    route(std::string("/u/") + c.name, c.response);
  }
  manifest("books", "sin-tam", assets);
  auto out = run("sin-tam", "book");
  ASSERT_TRUE(out.status && out.status->ok());
  EXPECT_EQ(out.events.front()["data"]["totalBytes"], nullptr);
  std::map<std::string, std::string> failed;
  for (const auto& e : out.events) {
    if (e["event"] == "assetFailed") failed[e["data"]["url"]] = e["data"]["message"];
  }
  const fs::path dir = content_dir("book", "sin-tam") / "u";
  for (const auto& c : cases) {
    const std::string address = url(std::string("/u/") + c.name);
    EXPECT_EQ(fs::exists(dir / c.name), c.kept) << c.name;
    EXPECT_FALSE(fs::exists(dir / (std::string(c.name) + ".part"))) << c.name;
    if (!c.kept) {
      // The cases that declared a size above the ceiling get this same text and not the one that
      // mentions the manifest's size: such a size is treated as if none were given.
      EXPECT_EQ(failed[address], "archivo demasiado grande: más de 1048576 bytes") << c.name;
    }
  }
}

TEST_F(DownloadTest, ADownloadThatCannotFitIsRefusedBeforeItsFirstByte) {
  const std::string a = url("/f/a.webm"), b = url("/f/b.webm"), c = url("/f/c.png");
  // The two known sizes need 12000 bytes and the stub reports 10000 free. The third file has no
  // size and adds nothing to the need.
  manifest("books", "cabe", json::array({{{"url", a}, {"kind", "video"}, {"size_bytes", 6000}},
                                         {{"url", b}, {"kind", "video"}, {"size_bytes", 6000}},
                                         {{"url", c}, {"kind", "image"}}}));
  route("/f/a.webm", ok(std::string(6000, 'a')));
  route("/f/b.webm", ok(std::string(6000, 'b')));
  route("/f/c.png", ok("c"));
  std::vector<fs::path> asked;
  free_space_ = [&asked](const fs::path& path) -> std::optional<std::uint64_t> {
    asked.push_back(path);
    return 10000;
  };

  auto refused = run("cabe", "book");
  ASSERT_TRUE(refused.status && !refused.status->ok());
  const std::string message = refused.status->error().message;
  EXPECT_EQ(message,
            "No queda espacio en el disco: la descarga no pudo empezar. Libera espacio e intenta de nuevo. "
            "(se necesitan 12000 bytes y quedan 10000 libres)");
  EXPECT_EQ(channel_->texts(), (std::vector<std::string>{error_event(message)}));
  EXPECT_EQ(server_.requests().size(), 1u);  // the manifest alone
  // The free space is asked once, and for the content directory itself, so the answer concerns the
  // file system that will hold the files.
  EXPECT_EQ(asked, (std::vector<fs::path>{content_dir("book", "cabe")}));

  // With one file already there at its size, the rest fits (a file of no size counts nothing).
  write_file(content_dir("book", "cabe") / "f/a.webm", std::string(6000, 'a'));
  // Now only the second video is missing: 6000 bytes are needed against 10000 free, so the same
  // stub lets the download through.
  auto fits = run("cabe", "book");
  ASSERT_TRUE(fits.status && fits.status->ok());
  EXPECT_EQ(fits.events.back()["data"]["failedAssets"], json::array());
}

TEST_F(DownloadTest, ASizePastTheLargestFileCountsAsTheLargestFileForTheFreeSpace) {
  settings_.largest_file = 1u << 20;
  const std::string a = url("/g/a.webm"), b = url("/g/b.webm"), c = url("/g/c.png");
  // Past the ceiling both, the second at the largest size a manifest can state: each counts 1 MiB, no wrap.
  manifest("books", "grande", json::array({{{"url", a}, {"kind", "video"}, {"size_bytes", std::uint64_t{5} << 30}},
                                           {{"url", b}, {"kind", "video"}, {"size_bytes", UINT64_MAX}},
                                           {{"url", c}, {"kind", "image"}, {"size_bytes", 1}}}));
  route("/g/a.webm", ok("a"));
  route("/g/b.webm", ok("b"));
  route("/g/c.png", ok("c"));
  // Exactly one byte too little: the two oversized files count 1048576 each and the last one 1,
  // which makes 2097153 against 2097152 free. Sizes counted in full would give another figure, or
  // wrap.
  free_space_ = [](const fs::path&) -> std::optional<std::uint64_t> { return (2u << 20); };
  auto refused = run("grande", "book");
  ASSERT_TRUE(refused.status && !refused.status->ok());
  EXPECT_EQ(refused.status->error().message,
            "No queda espacio en el disco: la descarga no pudo empezar. Libera espacio e intenta de nuevo. "
            "(se necesitan 2097153 bytes y quedan 2097152 libres)");
  EXPECT_EQ(server_.requests().size(), 1u);

  // A copy already there of such a file is kept whatever its length, so it needs no room.
  write_file(content_dir("book", "grande") / "g/a.webm", "old");
  // With the first video on disk the need falls to 1048576 + 1 bytes, well within the 2 MiB
  // reported.
  auto fits = run("grande", "book");
  ASSERT_TRUE(fits.status && fits.status->ok());
  EXPECT_EQ(fits.events.back()["data"]["failedAssets"], json::array());
  EXPECT_EQ(read_file(content_dir("book", "grande") / "g/a.webm"), "old");
}

TEST_F(DownloadTest, APresentFileOfAnotherSizeIsFetchedAgainOnceAndKeptWhateverItsLength) {
  const fs::path dir = content_dir("book", "p");
  struct Case {
    const char* name;
    std::string on_disk;
    std::uint64_t declared;
    std::optional<std::string> served;  // none: the server answers 404
    std::string kept;
    bool skipped;
  };
  // The first file matches its size, so "never" must not appear on disk. The second has 3 bytes
  // against 8 declared and is replaced by a body of 10, which is kept although it does not match
  // either. The third has 8 against 3, but the server has lost it, so the old copy stays and
  // counts as skipped instead of failed.
  const Case cases[] = {
      {"same.png", "abcde", 5, "never", "abcde", true},
      {"stale.png", "old", 8, "newer body", "newer body", false},
      {"gone.png", "old copy", 3, std::nullopt, "old copy", true},
  };
  json assets = json::array();
  for (const auto& c : cases) {
    assets.push_back({{"url", url(std::string("/") + c.name)}, {"kind", "image"}, {"size_bytes", c.declared}});
    write_file(dir / c.name, c.on_disk);
    if (c.served) route(std::string("/") + c.name, ok(*c.served));
  }
  // The same file once more under another query: not fetched a second time.
  assets.push_back({{"url", url("/stale.png?v=2")}, {"kind", "image"}, {"size_bytes", 8}});
  manifest("books", "p", assets);
  auto out = run("p", "book");
  ASSERT_TRUE(out.status && out.status->ok());

  std::vector<json> done;
  for (const auto& e : out.events) {
    EXPECT_NE(e["event"], "assetFailed") << e;
    if (e["event"] == "assetDone") done.push_back(e["data"]);
  }
  // Four results for three files on disk: each manifest entry gets its own "assetDone", in the
  // manifest's order, so the index matches the table.
  ASSERT_EQ(done.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(read_file(dir / c.name), c.kept) << c.name;
    EXPECT_EQ(done[i]["sizeBytes"], c.kept.size()) << c.name;
    EXPECT_EQ(done[i]["skipped"], c.skipped) << c.name;
  }
  EXPECT_EQ(done[3]["skipped"], true);
  EXPECT_EQ(done[3]["sizeBytes"], 10);
  // The manifest, the stale file once, and the missing one's three attempts.
  EXPECT_EQ(server_.requests().size(), 5u);
  EXPECT_EQ(log_, (std::vector<std::string>{
                      url("/stale.png") + ": the copy on disk has 3 bytes, the manifest declares 8; fetching it again",
                      url("/stale.png") + ": 10 bytes received, the manifest declares 8; the file is kept as received",
                      url("/gone.png") + ": the copy on disk has 8 bytes, the manifest declares 3; fetching it again",
                      url("/gone.png") + ": fetching it again failed (HTTP 404 Not Found); the copy on disk is kept",
                  }));
  expect_true_figures(out.events);
  const auto& closing = out.events[out.events.size() - 2]["data"];
  EXPECT_EQ(closing["downloadedBytes"], 5 + 10 + 8 + 10);
  // The declared sizes were 5 + 8 + 3 + 8 = 24. Each finished file replaces its own by the real
  // length, so done and total both close at 33.
  EXPECT_EQ(closing["totalBytes"], 5 + 10 + 8 + 10);
}

TEST(ProgressFiguresTest, AFileLongerThanDeclaredGrowsTheTotalWithIt) {
  auto channel = std::make_shared<RecordingChannel>();
  SteadyClock::time_point now{};
  // Each reading of the clock moves it on by 150 ms, so the throttle lets every call through and
  // the list below shows each step.
  DownloadProgress progress(channel, 300, 2, [&now] {
    now += std::chrono::milliseconds(150);
    return now;
  });
  progress.start();
  progress.begin_file(100);
  // The first file was declared at 100 of the total of 300. At 180 bytes it is 80 over, so the
  // total becomes 380, and at 250 it becomes 450. Up to 100 the total must not move.
  for (std::uint64_t written : {50, 100, 180, 250}) progress.emit_progress("a", written);
  progress.file_done(250);
  progress.begin_file(200);
  progress.emit_progress("b", 20);
  // The second file ends at 20 bytes instead of 200, so the total falls from 450 to 270, which
  // equals 250 + 20 and lets the closing event show a full count.
  progress.file_done(20);
  progress.finish();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> figures;
  for (const auto& e : channel->events()) {
    if (e["event"] == "progress") figures.emplace_back(e["data"]["downloadedBytes"], e["data"]["totalBytes"]);
  }
  EXPECT_EQ(figures, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{
                         {50, 300}, {100, 300}, {180, 380}, {250, 450}, {270, 450}, {270, 270}}));
}

TEST(ProgressFiguresTest, TheBodyBoundIsGenerousAndNeverWraps) {
  // A file declared at a byte once took 64 MiB: six of them, 384 MiB.
  EXPECT_EQ(largest_body(1), 1 + (std::uint64_t{1} << 20));
  EXPECT_EQ(largest_body(1000), 1000 + (std::uint64_t{1} << 20));
  // From a certain size on, four times the declared length is the larger allowance: 100 MiB may
  // grow to 400 MiB. For the tiny sizes above, the extra 1 MiB is larger.
  EXPECT_EQ(largest_body(std::uint64_t{100} << 20), std::uint64_t{400} << 20);
  // Four times 3 GiB would be 12 GiB, so the overall ceiling of 4 GiB applies.
  EXPECT_EQ(largest_body(std::uint64_t{3} << 30), kLargestFile);
  // Four times this value does not fit in 64 bits. The result must neither wrap to a small number
  // nor fall below the declared size, so that size itself comes back although it is above the
  // ceiling.
  EXPECT_EQ(largest_body(UINT64_MAX / 2), UINT64_MAX / 2);
}

TEST_F(DownloadTest, TheSlugIsOnePathSegmentOfTheManifestAddress) {
  struct Case {
    const char* slug;
    const char* target;
  } cases[] = {
      {"x?y#z", "/api/books/x%3Fy%23z/manifest/"},
      {"%2e%2e", "/api/books/%252e%252e/manifest/"},
      {"canci\xC3\xB3n", "/api/books/canci%C3%B3n/manifest/"},
      {"a b+c", "/api/books/a%20b%2Bc/manifest/"},
      {"mi-libro_2.v~1", "/api/books/mi-libro_2.v~1/manifest/"},
  };
  // Characters with a meaning in an address are encoded, so "?" and "#" cannot end the path early.
  // A percent sign becomes %25, which keeps "%2e%2e" from being read as "..". Letters, digits and
  // "-", "_", "." and "~" stay as they are.
  for (const auto& c : cases) {
    const auto before = server_.requests().size();
    auto out = run(c.slug, "book");
    ASSERT_TRUE(out.status && !out.status->ok()) << c.slug;
    // The message shows the slug as the caller gave it, not its encoded form.
    EXPECT_EQ(out.status->error().message, std::string("manifest HTTP 404 Not Found para ") + c.slug);
    const auto requests = server_.requests();
    // The server's list covers the whole test, so each case counts from its own start. One request
    // also shows that a manifest's 404 is not tried again.
    ASSERT_EQ(requests.size(), before + 1) << c.slug;
    EXPECT_EQ(requests.back().target, c.target) << c.slug;
  }
}

TEST_F(DownloadTest, CancellingAtExitStopsASlowTransferAndKeepsNoHalfFile) {
  TestResponse slow = ok(std::string(100, 's'));
  slow.trickle_bytes = 1;
  slow.trickle_interval = Millis(200);  // 20 s in all
  route("/m/slow.webm", slow);
  manifest("books", "lento", json::array({{{"url", url("/m/slow.webm")}, {"kind", "video"}}}));
  std::thread canceller([this] {
    // Once the first bytes are on disk, as when the window closes mid-file.
    while (!fs::exists(content_dir("book", "lento") / "m/slow.webm.part")) std::this_thread::sleep_for(Millis(5));
    // Takes no argument: it stops transfers throughout the process, so it needs no handle to this
    // download and can be called from another thread.
    cancel_all_transfers();
  });
  auto out = run("lento", "book");
  canceller.join();
  // The cancelled state outlasts the download. Without this call the later tests in the same
  // process would be cancelled too. It comes after the join, so it cannot be overtaken by the
  // cancelling thread.
  resume_transfers_for_tests();
  ASSERT_TRUE(out.status.has_value());
  // Cancelling ends the whole call with an error, unlike a broken transfer, which would be retried
  // and then listed as a failed file.
  EXPECT_EQ(out.status->error().message, "descarga cancelada al cerrar");
  EXPECT_FALSE(fs::exists(content_dir("book", "lento") / "m/slow.webm"));
  EXPECT_FALSE(fs::exists(content_dir("book", "lento") / "m/slow.webm.part"));
  // No pause was queued, so a cancelled file is not attempted again.
  EXPECT_TRUE(scheduler_->delays.empty());
}

TEST_F(DownloadTest, UnreachableServerIsTheOfflineText) {
  TestHttpServer closed([](const TestRequest&) { return TestResponse{}; });
  settings_.api_base = closed.base();
  closed.stop();
  auto out = run("x", "book");
  ASSERT_TRUE(out.status && !out.status->ok());
  EXPECT_EQ(out.status->error().message,
            "Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.");
  EXPECT_EQ(out.events.size(), 1u);
}

TEST_F(DownloadTest, ConnectionClosedBeforeTheHeadIsANetworkError) {
  TestResponse hang_up;
  // The connection is accepted and then closed without an answer. This counts as a network error
  // with its own wording, not as an unreachable server, because something did respond to the
  // connection.
  hang_up.no_answer = true;
  route("/api/fasciculos/colgado/manifest/", hang_up);
  auto out = run("colgado", "fasciculo");
  ASSERT_TRUE(out.status && !out.status->ok());
  EXPECT_EQ(out.status->error().message.rfind("Error de red al obtener el manifest: ", 0), 0u) << out.status->error().message;
  EXPECT_EQ(channel_->texts(), (std::vector<std::string>{error_event(out.status->error().message)}));
}

TEST_F(DownloadTest, SilentManifestServerIsTheOfflineText) {
  TestResponse silent = ok("{}");
  silent.head_delay = Millis(3000);
  route("/api/books/lento/manifest/", silent);
  // The answer is due after 3000 ms, so the read time-out of 200 ms runs out long before the head
  // arrives. To the user this is the same as a server that refuses the connection.
  settings_.read_timeout = Millis(200);
  auto out = run("lento", "book");
  ASSERT_TRUE(out.status && !out.status->ok());
  EXPECT_EQ(out.status->error().message,
            "Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.");
}

TEST_F(DownloadTest, UnresolvableDataDirectory) {
  manifest("books", "x", json::array());
  auto channel = std::make_shared<RecordingChannel>();
  std::optional<Status> status;
  // Built by hand because run() supplies a directory that resolves. The clock, the free-space
  // check and the log keep their defaults.
  DownloadEnvironment env;
  env.data_dir = []() -> Result<fs::path> { return Error{"no home"}; };
  env.scheduler = scheduler_;
  download_content({"x", "book", true, channel}, settings_, env, [&](Status s) { status = std::move(s); });
  ASSERT_TRUE(status && !status->ok());
  EXPECT_EQ(status->error().message, "failed to resolve app data dir: no home");
  EXPECT_EQ(channel->texts(), (std::vector<std::string>{error_event("failed to resolve app data dir: no home")}));
}

TEST_F(DownloadTest, EmptyBodyFailsEachAttemptAndLeavesNoPartFile) {
  manifest("books", "e", json::array({{{"url", url("/empty.png")}, {"kind", "image"}}}));
  route("/empty.png", ok(""));
  auto out = run("e", "book");
  ASSERT_TRUE(out.status && out.status->ok());
  EXPECT_EQ(channel_->outline(), (std::vector<std::string>{"started", "assetFailed", "progress", "complete"}));
  // A complete response without any bytes counts as a failure even with a good status, so no empty
  // file takes the place of the real one.
  EXPECT_EQ(out.events[1]["data"]["message"], "respuesta vacía (0 bytes)");
  EXPECT_EQ(server_.requests().size(), 4u);  // manifest and three attempts
  EXPECT_FALSE(fs::exists(content_dir("book", "e") / "empty.png.part"));
}

TEST_F(DownloadTest, StatusFailureMakesNoFile) {
  manifest("books", "h", json::array({{{"url", url("/gone.png")}, {"kind", "image"}}}));
  auto out = run("h", "book");
  EXPECT_EQ(out.events[1]["data"]["message"], "HTTP 404 Not Found");
  EXPECT_FALSE(fs::exists(content_dir("book", "h") / "gone.png.part"));
}

TEST_F(DownloadTest, StalledBodyIsAReadFailureAndThePartFileGoes) {
  TestResponse silent = ok("xx");
  silent.stall_after_head = Millis(5000);  // the head, then nothing
  route("/silent.png", silent);
  manifest("books", "s2", json::array({{{"url", url("/silent.png")}, {"kind", "image"}}}));
  // The head arrives, then nothing for 5000 ms, so each attempt ends after about 300 ms. As the
  // head was already there, the failure is reported as a read error, not as one of the connection.
  settings_.read_timeout = Millis(300);
  auto out = run("s2", "book");
  EXPECT_EQ(out.events[1]["data"]["message"].get<std::string>().rfind("lectura: ", 0), 0u) << out.events[1];
  EXPECT_FALSE(fs::exists(content_dir("book", "s2") / "silent.png.part"));
  // The directory itself may remain after the failure, but nothing inside it.
  EXPECT_TRUE(fs::is_empty(content_dir("book", "s2")));
}

TEST_F(DownloadTest, AFileThatTricklesInEndsEachAttemptWhileASlowOneFinishes) {
  // A byte every 100 ms: each one resets the read time-out, so only the floor ends it.
  TestResponse trickle = ok(std::string(100, 't'));
  trickle.trickle_bytes = 1;
  trickle.trickle_interval = Millis(100);
  route("/m/goteo.webm", trickle);
  // Slow, but far above the floor: 100 bytes every 50 ms.
  TestResponse slow = ok(std::string(2000, 's'));
  slow.trickle_bytes = 100;
  slow.trickle_interval = Millis(50);
  route("/m/lento.webm", slow);
  manifest("books", "goteo", json::array({{{"url", url("/m/goteo.webm")}, {"kind", "video"}, {"size_bytes", 100}},
                                          {{"url", url("/m/lento.webm")}, {"kind", "video"}, {"size_bytes", 2000}}}));
  // The floor is 200 bytes in 500 ms. The first file moves about 5 bytes in that time and fails,
  // while the second moves about 1000. One crawling file is below the default limit of two in a
  // row, so the second is still tried.
  settings_.low_speed_bytes = 200;
  settings_.low_speed_time = Millis(500);

  auto out = run("goteo", "book");
  ASSERT_TRUE(out.status && out.status->ok());
  std::vector<json> failed, done;
  for (const auto& e : out.events) {
    if (e["event"] == "assetFailed") failed.push_back(e["data"]);
    if (e["event"] == "assetDone") done.push_back(e["data"]);
  }
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["url"], url("/m/goteo.webm"));
  EXPECT_EQ(failed[0]["message"], "lectura: transfer too slow: fewer than 200 bytes in 500 ms");
  EXPECT_EQ(scheduler_->delays.size(), 2u);  // three attempts, as any failed file
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(read_file(content_dir("book", "goteo") / "m/lento.webm"), std::string(2000, 's'));
  EXPECT_EQ(out.events.back()["data"]["failedAssets"], json::array({url("/m/goteo.webm")}));
  EXPECT_FALSE(fs::exists(content_dir("book", "goteo") / "m/goteo.webm.part"));
  EXPECT_FALSE(fs::exists(content_dir("book", "goteo") / "m/goteo.webm"));
}

TEST_F(DownloadTest, HeadBytesAloneDoNotKeepAFileGoing) {
  // The floor counts body bytes only, and the first one must come within its bound.
  settings_.low_speed_bytes = 200;
  settings_.low_speed_time = Millis(400);
  // The first body byte must come within 500 ms of the request. The two dripping heads last for
  // seconds, while the late head of 300 ms stays within the bound.
  settings_.first_byte_timeout = Millis(500);
  const std::string pad = "X-Relleno: " + std::string(300, 'p') + "\r\n";
  TestResponse line_by_line = ok(std::string(50, 'a'));
  // A hundred header lines, sent 50 ms apart, keep bytes flowing for about 5 seconds. A limit that
  // counted every received byte would therefore not trip.
  for (int i = 0; i < 100; ++i) line_by_line.headers.emplace_back("X-Relleno-" + std::to_string(i), std::string(300, 'p'));
  line_by_line.head_line_interval = Millis(50);  // 6 KB a second of head, 5 s in all
  TestResponse interim = ok(std::string(50, 'b'));
  // Interim responses are heads as well, and the real answer follows only after them, so they must
  // not count as the start of the body either.
  for (int i = 0; i < 50; ++i) interim.interim_heads.push_back("HTTP/1.1 102 Processing\r\n" + pad + "\r\n");
  interim.head_line_interval = Millis(50);
  TestResponse slow_head = ok(std::string(3000, 'c'));  // a late head, then a body well above the floor
  slow_head.head_delay = Millis(300);
  slow_head.trickle_bytes = 300;
  slow_head.trickle_interval = Millis(40);
  struct Case {
    const char* name;
    TestResponse response;
    const char* failure;  // null: the file arrives
  };
  const Case cases[] = {
      {"lineas", line_by_line, "red: no body received within 500 ms"},
      {"interinas", interim, "red: no body received within 500 ms"},
      {"cabecera-lenta", slow_head, nullptr},
  };
  for (const auto& c : cases) {
    const std::string path = std::string("/h/") + c.name + ".webm";
    route(path, c.response);
    // Each case has an item of its own with a single file, so one case's failure does not add to
    // another's run of stalled files.
    manifest("books", c.name, json::array({{{"url", url(path)}, {"kind", "video"}}}));
    const auto start = SteadyClock::now();
    auto out = run(c.name, "book");
    const auto took = SteadyClock::now() - start;
    ASSERT_TRUE(out.status && out.status->ok()) << c.name;
    std::vector<json> failed;
    for (const auto& e : out.events) {
      if (e["event"] == "assetFailed") failed.push_back(e["data"]);
    }
    if (c.failure) {
      ASSERT_EQ(failed.size(), 1u) << c.name;
      EXPECT_EQ(failed[0]["message"], std::string(c.failure)) << c.name;
      // Three attempts of about 0.5 s each, far from the 5 s the head alone lasts.
      EXPECT_LT(took, std::chrono::seconds(5)) << c.name;
      EXPECT_FALSE(fs::exists(content_dir("book", c.name) / "h" / (std::string(c.name) + ".webm.part"))) << c.name;
    } else {
      EXPECT_TRUE(failed.empty()) << c.name << " " << (failed.empty() ? json() : failed[0]);
      EXPECT_EQ(read_file(content_dir("book", c.name) / "h" / (std::string(c.name) + ".webm")), std::string(3000, 'c'));
    }
  }
}

TEST_F(DownloadTest, AStalledConnectionFailsTheFilesNotTriedYetAndARetryFetchesOnlyThose) {
  settings_.low_speed_bytes = 200;
  settings_.low_speed_time = Millis(400);
  TestResponse trickle = ok(std::string(100, 't'));  // a byte every 100 ms: below the floor
  trickle.trickle_bytes = 1;
  trickle.trickle_interval = Millis(100);
  TestResponse slow = ok(std::string(1000, 's'));  // slow but healthy: 100 bytes every 50 ms
  slow.trickle_bytes = 100;
  slow.trickle_interval = Millis(50);
  TestResponse gone;
  gone.status = 404;
  struct File {
    const char* name;
    TestResponse served;
    const char* failure;  // the start of its "assetFailed" message; null: "assetDone"
    int requests;
  };
  // Files given up without a request carry the failure that stopped the download, so the user sees
  // its cause instead of a bare refusal.
  const std::string untried = "sin intentar: la conexión se detuvo (lectura: transfer too slow: fewer than 200 bytes in 400 ms)";
  // Two stalled files in a row stop the requests. The first crawling file starts a run, the 404
  // ends it, and the next two crawling files complete a new one. From there on missing files fail
  // at once, but the one already on disk is still accepted.
  const File files[] = {
      {"a-lento.webm", slow, nullptr, 1},
      {"b-goteo.webm", trickle, "lectura: transfer too slow", 3},
      // An answer, even a refusal, says the connection works: the run starts again.
      {"c-falta.png", gone, "HTTP 404 Not Found", 3},
      {"d-goteo.webm", trickle, "lectura: transfer too slow", 3},
      {"e-goteo.webm", trickle, "lectura: transfer too slow", 3},
      {"f-sano.png", ok("f"), untried.c_str(), 0},
      {"g-presente.png", ok("never"), nullptr, 0},  // already there: kept, not failed
      {"h-sano.png", ok("h"), untried.c_str(), 0},
  };
  json assets = json::array();
  for (const auto& f : files) {
    const std::string path = std::string("/s/") + f.name;
    assets.push_back({{"url", url(path)}, {"kind", "image"}});
    route(path, f.served);
  }
  // Its manifest entry declares no size, so any non-empty copy counts as present. Its route would
  // answer "never", and no request may reach it.
  write_file(content_dir("book", "parada") / "s/g-presente.png", "here");
  manifest("books", "parada", assets);

  auto out = run("parada", "book");
  ASSERT_TRUE(out.status && out.status->ok());
  std::map<std::string, std::string> failed;
  std::vector<std::string> failed_order;
  for (const auto& e : out.events) {
    if (e["event"] != "assetFailed") continue;
    failed[e["data"]["url"]] = e["data"]["message"];
    failed_order.push_back(e["data"]["url"]);
  }
  std::map<std::string, int> asked;
  for (const auto& r : server_.requests()) ++asked[r.target];
  std::vector<std::string> missing;
  for (const auto& f : files) {
    const std::string address = url(std::string("/s/") + f.name);
    // Looking up a target that was not requested inserts a zero, which is the expected count for
    // the files given up and for the one on disk.
    EXPECT_EQ(asked[std::string("/s/") + f.name], f.requests) << f.name;
    if (!f.failure) {
      EXPECT_EQ(failed.count(address), 0u) << f.name;
      continue;
    }
    missing.push_back(address);
    EXPECT_EQ(failed[address].rfind(f.failure, 0), 0u) << f.name << ": " << failed[address];
  }
  // The failures come in the manifest's order, whether a file was tried or not, and failedAssets
  // lists them in the same order.
  EXPECT_EQ(failed_order, missing);
  EXPECT_EQ(out.events.back()["data"]["failedAssets"], json(missing));
  // The notice appears once, when the limit is reached, although two files are then given up
  // because of it.
  EXPECT_EQ(std::count(log_.begin(), log_.end(),
                       "2 files in a row stopped or crawled (lectura: transfer too slow: fewer than 200 bytes in 400 ms); "
                       "the files not tried yet fail without a request"),
            1);

  // Served well again: a new call fetches only what failed.
  for (const auto& f : files) route(std::string("/s/") + f.name, ok(std::string("nuevo ") + f.name));
  const auto before = server_.requests().size();
  auto retry = run("parada", "book");
  ASSERT_TRUE(retry.status && retry.status->ok());
  EXPECT_EQ(retry.events.back()["data"]["failedAssets"], json::array());
  std::vector<std::string> fetched;
  for (const auto& r : server_.requests()) fetched.push_back(url(r.target));
  // Removes the first run's requests and one more, the manifest of this run, so that only the file
  // requests of the retry remain.
  fetched.erase(fetched.begin(), fetched.begin() + static_cast<std::ptrdiff_t>(before) + 1);  // and the manifest
  // The finished file and the one present before are left alone, so repeating the call completes
  // an item without loading it all again.
  EXPECT_EQ(fetched, missing);
}

TEST_F(DownloadTest, EncodedLocalNamesAndQueryTwins) {
  const std::string accented = url("/audio/canci\xC3\xB3n 1.mp3");
  manifest("books", "q", json::array({{{"url", accented}, {"kind", "audio"}},
                                      {{"url", url("/p.png?v=1")}, {"kind", "image"}},
                                      {{"url", url("/p.png?v=2")}, {"kind", "image"}}}));
  // The route uses the encoded form because that is what the request line carries, while the
  // manifest holds the address with its accent and space.
  route("/audio/canci%C3%B3n%201.mp3", ok("mp3"));
  // There is no route for "?v=2", so fetching the second address would end in a 404. It must be
  // satisfied by p.png, which the first one has just written.
  route("/p.png?v=1", ok("png"));
  auto out = run("q", "book");
  const fs::path dir = content_dir("book", "q");
  EXPECT_EQ(channel_->outline(),
            (std::vector<std::string>{"started", "progress*", "assetDone", "progress*", "assetDone", "assetDone",
                                      "progress", "complete"}));
  std::vector<json> done;
  for (const auto& e : out.events) {
    if (e["event"] == "assetFailed") ADD_FAILURE() << e;
    if (e["event"] == "assetDone") done.push_back(e["data"]);
  }
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[0]["localPath"], (dir / "audio/canci%C3%B3n%201.mp3").string());
  // The event returns the address exactly as the manifest gave it, so the page can match it to its
  // own list; only localPath shows the encoded name.
  EXPECT_EQ(done[0]["url"], accented);
  EXPECT_EQ(read_file(dir / "audio/canci%C3%B3n%201.mp3"), "mp3");
  EXPECT_EQ(done[2]["url"], url("/p.png?v=2"));
  EXPECT_EQ(done[2]["skipped"], true);
  EXPECT_EQ(done[2]["localPath"], (dir / "p.png").string());
}

TEST_F(DownloadTest, PresentFilesOfTheDeclaredSizeAreKeptOthersFetchedAgain) {
  struct Case {
    const char* name;
    std::string on_disk;
    std::optional<std::uint64_t> declared;
    bool kept;
  } cases[] = {
      {"undeclared.png", "ab", std::nullopt, true},
      {"same.png", "abcde", 5, true},
      {"shorter.png", "ab", 8, false},   // a cut-off copy
      {"longer.png", "abcdefghij", 8, false},
      {"zero.png", "", std::nullopt, false},
  };
  json assets = json::array();
  for (const auto& c : cases) {
    json a = {{"url", url(std::string("/") + c.name)}, {"kind", "image"}};
    if (c.declared) a["size_bytes"] = *c.declared;
    assets.push_back(a);
    write_file(content_dir("book", "p") / c.name, c.on_disk);
    // The served bodies consist of "n" alone, and where a size is declared they have that size, so
    // the content tells a new copy from an old one. The empty file declares none and receives 8
    // bytes.
    route(std::string("/") + c.name, ok(std::string(c.declared.value_or(8), 'n')));
  }
  manifest("books", "p", assets);
  auto out = run("p", "book");
  ASSERT_TRUE(out.status && out.status->ok());
  std::map<std::string, json> done;
  for (const auto& e : out.events) {
    if (e["event"] == "assetDone") done[e["data"]["url"]] = e["data"];
  }
  for (const auto& c : cases) {
    const auto& d = done[url(std::string("/") + c.name)];
    // Without a declared size any non-empty copy is kept, as "ab" is. An empty file is fetched
    // again even then, and with a declared size the copy must match it exactly, longer ones
    // included.
    EXPECT_EQ(d["skipped"], c.kept) << c.name;
    const std::string now = read_file(content_dir("book", "p") / c.name);
    EXPECT_EQ(now, c.kept ? c.on_disk : std::string(c.declared.value_or(8), 'n')) << c.name;
    EXPECT_EQ(d["sizeBytes"], now.size()) << c.name;
  }
  EXPECT_EQ(server_.requests().size(), 4u);  // the manifest and the three fetched again
}

TEST_F(DownloadTest, AFullDiskEndsTheDownloadAtTheFailedWrite) {
  manifest("books", "lleno", json::array({{{"url", url("/m/a.png")}, {"kind", "image"}},
                                          {{"url", url("/m/b.png")}, {"kind", "image"}}}));
  route("/m/a.png", ok(std::string(5000, 'a')));
  route("/m/b.png", ok("b"));
  // Every write through this temporary file meets a full disk.
  fs::create_directories(content_dir("book", "lleno") / "m");
  // On Linux, writes to /dev/full fail with "no space left on device". The link at the temporary
  // name makes the download write there, so the disk need not be filled. The directory must exist
  // before the link can be made.
  fs::create_symlink("/dev/full", content_dir("book", "lleno") / "m/a.png.part");

  auto out = run("lleno", "book");
  ASSERT_TRUE(out.status.has_value());
  ASSERT_FALSE(out.status->ok());
  const std::string message = out.status->error().message;
  EXPECT_EQ(message.rfind("No queda espacio en el disco", 0), 0u) << message;
  EXPECT_NE(message.find("escritura: "), std::string::npos) << message;
  // The failed file is still reported, then the download ends with "error": no closing "progress"
  // and no "complete". Going on would be pointless, as the next file would meet the same full
  // disk.
  EXPECT_EQ(channel_->outline(), (std::vector<std::string>{"started", "progress*", "assetFailed", "error"}));
  EXPECT_EQ(out.events.back()["data"]["message"], message);
  EXPECT_TRUE(scheduler_->delays.empty());  // no second attempt
  EXPECT_EQ(server_.requests().size(), 2u);  // the manifest and the first file only
  // symlink_status looks at the link itself. A plain exists() would follow it to the device, so it
  // would not say whether the name is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(content_dir("book", "lleno") / "m/a.png.part")));
  EXPECT_FALSE(fs::exists(content_dir("book", "lleno") / "m/a.png"));
}

TEST_F(DownloadTest, UnparsableUrlsAndPathsOutsideTheFolder) {
  manifest("books", "u", json::array({{{"url", "/sin/esquema.png"}, {"kind", "image"}},
                                      {{"url", "/ya/esta.png"}, {"kind", "image"}},
                                      {{"url", ".."}, {"kind", "image"}},
                                      {{"url", "http://127.0.0.1:1/"}, {"kind", "image"}}}));
  // An address that does not parse is mapped to a flat name, its inner slash turned into "_". As
  // that file is already there, the entry succeeds although it could not have been requested.
  write_file(content_dir("book", "u") / "ya_esta.png", "here");
  auto out = run("u", "book");
  EXPECT_EQ(channel_->outline(), (std::vector<std::string>{"started", "assetFailed", "assetDone", "assetFailed",
                                                           "assetFailed", "progress", "complete"}));
  EXPECT_EQ(out.events[1]["data"]["message"].get<std::string>().rfind("red: ", 0), 0u);
  EXPECT_EQ(out.events[2]["data"]["localPath"], (content_dir("book", "u") / "ya_esta.png").string());
  // One entry leads to the parent directory, and the other has the root as its path, which is the
  // content directory itself. Both are refused by their local path, before any request, so they
  // cause no pauses.
  for (int i : {3, 4}) {
    EXPECT_EQ(out.events[i]["data"]["message"].get<std::string>().rfind("ruta local fuera de la carpeta del contenido: ", 0), 0u)
        << out.events[i];
  }
  // The file outside was not made, nor any ".part" beside the content directory.
  EXPECT_FALSE(fs::exists(data_.path() / "book" / "u.part"));
  EXPECT_EQ(scheduler_->delays.size(), 2u);  // only the unparsable URL was retried
}

TEST_F(DownloadTest, SecondCallForTheSameItemIsRefusedWhileTheFirstRuns) {
  manifest("books", "doble", json::array({{{"url", url("/missing.png")}, {"kind", "image"}}}));
  auto first_channel = std::make_shared<RecordingChannel>();
  std::optional<Status> first;
  DownloadEnvironment env;
  env.data_dir = [this]() -> Result<fs::path> { return data_.path(); };
  env.scheduler = scheduler_;
  // Returns after the first attempt, which got a 404: the retry waits in the scheduler and the
  // item stays marked as running.
  download_content({"doble", "book", true, first_channel}, settings_, env, [&](Status s) { first = std::move(s); });
  ASSERT_FALSE(first.has_value());  // waiting for its pause

  // The second call is refused at once, before run() drains the queue. That drain then carries the
  // first download to its end, which is why `first` is set below.
  auto out = run("doble", "book");  // runs the first one's pauses too
  ASSERT_TRUE(out.status && !out.status->ok());
  EXPECT_EQ(out.status->error().message, busy_message("doble"));
  EXPECT_EQ(out.status->error().message, "Ya hay una descarga en curso para doble.");
  EXPECT_EQ(channel_->texts(), (std::vector<std::string>{error_event(busy_message("doble"))}));
  // The refused call did not disturb the running one, which ends in success even though its only
  // file failed.
  ASSERT_TRUE(first && first->ok());

  // Once the first has ended, the item may be downloaded again; other items never wait.
  auto again = run("doble", "book");
  EXPECT_TRUE(again.status && again.status->ok());
}

TEST_F(DownloadTest, CommandThroughTheDispatcher) {
  manifest("books", "cmd", json::array({{{"url", url("/a.png")}, {"kind", "image"}}}));
  route("/a.png", ok("a"));
  struct App : commands::AppHandle {
    fs::path dir;
    Result<fs::path> app_data_dir() const override { return dir; }
  };
  auto app = std::make_shared<App>();
  app->dir = data_.path();
  // Declared before the dispatcher, which holds a pointer to it, so the pool is destroyed after
  // the dispatcher.
  platform::WorkerPool pool(2);
  commands::CommandDispatcher dispatcher(commands::CommandContext{app, &pool});
  add_download_commands(dispatcher, settings_);

  struct Reply : platform::Reply {
    std::mutex m;
    std::condition_variable cv;
    std::string answer;
    // The answer is set under the lock and the waiting thread is woken, since the reply may come
    // from a worker of the pool.
    void set(std::string a) {
      std::lock_guard<std::mutex> lock(m);
      answer = std::move(a);
      cv.notify_all();
    }
    // The prefix records which of the three ways of replying was used, so a test can tell a JSON
    // result from a rejection with similar text.
    void resolve_json(std::string t) override { set("json:" + t); }
    void resolve_bytes(platform::Bytes) override { set("bytes"); }
    void reject(std::string e) override { set("error:" + e); }
    std::string wait() {
      std::unique_lock<std::mutex> lock(m);
      // The predicate covers a reply that arrived before the wait began as well as spurious
      // wake-ups. After ten seconds an empty string comes back, so a reply that does not come
      // fails the test instead of hanging it.
      cv.wait_for(lock, std::chrono::seconds(10), [this] { return !answer.empty(); });
      return answer;
    }
  };
  auto channel = std::make_shared<RecordingChannel>();
  auto call = [&](json args) {
    auto reply = std::make_shared<Reply>();
    // The channel lookup ignores the number and returns the same recorder, so events of successive
    // calls collect in one place.
    dispatcher.dispatch({"download_content", std::move(args), reply, [channel](std::int64_t) { return channel; }});
    return reply->wait();
  };
  const json ch = {{"__aulChannel", 1}};
  // A string where a boolean belongs is refused before anything is sent.
  EXPECT_EQ(call({{"slug", "cmd"}, {"kind", "book"}, {"includeSignLanguage", "1"}, {"onEvent", ch}}).rfind("error:", 0), 0u);
  // Checked before the valid call below, because the recorder and the server's request list are
  // not reset between calls.
  EXPECT_TRUE(channel->events().empty());
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(call({{"slug", "cmd"}, {"kind", "book"}, {"includeSignLanguage", true}, {"onEvent", ch}}), "json:null");
  // Read right after the reply: the last event must already have been sent when the command is
  // answered.
  EXPECT_EQ(channel->outline().back(), "complete");
  EXPECT_EQ(read_file(content_dir("book", "cmd") / "a.png"), "a");
  // The error text of the download reaches the page unchanged as the rejection.
  EXPECT_EQ(call({{"slug", "cmd"}, {"kind", "Book"}, {"includeSignLanguage", true}, {"onEvent", ch}}),
            "error:unknown kind: Book");
}

}  // namespace
}  // namespace aul::download
