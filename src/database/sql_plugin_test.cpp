/*
 * Drives the plug-in through invoke and Reply, with real database files in a temporary folder. A
 * test sends a command, and Answer blocks the test thread until the plug-in's queue thread has
 * settled the reply, so the next check sees the effect. Where another program's view is needed,
 * the test opens the same file with a plain sqlite3 handle. start puts a new plug-in over the same
 * folder to act as a restart, and a load has to succeed before statements are accepted.
 */
#include "database/sql_plugin.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "database/migrate.hpp"

namespace aul::database {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kUrl = "sqlite:aulavera.db";

// Carries a reply from the plug-in's queue thread to the test thread. The kind doubles as the
// settled flag: it is empty until the first answer, and later answers are dropped.
class Answer : public platform::Reply {
 public:
  void resolve_json(std::string text) override { set("ok", std::move(text)); }
  void resolve_bytes(platform::Bytes) override { set("bytes", ""); }
  void reject(std::string message) override { set("error", std::move(message)); }

  // {kind, text}, waiting up to ten seconds.
  std::pair<std::string, std::string> wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate lets an answer that came before the wait return at once. If ten seconds pass,
    // both strings are still empty, so a comparison with "ok" or "error" fails instead of hanging.
    cv_.wait_for(lock, std::chrono::seconds(10), [this] { return !kind_.empty(); });
    return {kind_, text_};
  }

 private:
  void set(std::string kind, std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!kind_.empty()) return;
    kind_ = std::move(kind);
    text_ = std::move(text);
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::string kind_, text_;
};

// Gives the plug-in a fixed folder or a fixed error, so a test decides what load gets when it asks
// for the data directory.
class DirHandle : public commands::AppHandle {
 public:
  explicit DirHandle(Result<fs::path> dir) : dir_(std::move(dir)) {}
  Result<fs::path> app_data_dir() const override { return dir_; }

 private:
  Result<fs::path> dir_;
};

class SqlPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "aul-sql-XXXXXX").string();
    // mkdtemp replaces the X characters in place and creates the folder, so it needs a writable
    // buffer, which pattern.data() gives.
    root_ = ::mkdtemp(pattern.data());
    data_dir_ = root_ / "profile" / "org.aulavera.app";  // missing until the first load
    start();
  }
  void TearDown() override {
    // The plug-in goes first: its destructor joins the queue thread and drops the connection, so
    // it no longer uses the files when the folder is removed.
    plugin_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // A new plug-in over the same folder: a restart of the program.
  void start(MigrationList list = aulavera_migrations()) {
    // Destroying the old plug-in first ends its connection before the new one can open the file.
    plugin_.reset();
    plugin_ = make_sql_plugin(std::move(list), std::make_shared<DirHandle>(data_dir_));
  }

  std::pair<std::string, std::string> call(const std::string& command, json args) {
    auto reply = std::make_shared<Answer>();
    // invoke returns true as soon as the task is queued; whether the call worked is known only
    // from the reply.
    EXPECT_TRUE(plugin_->invoke(command, args, reply)) << command;
    return reply->wait();
  }
  json ok(const std::string& command, json args) {
    auto [kind, text] = call(command, std::move(args));
    EXPECT_EQ(kind, "ok") << command << ": " << text;
    // A failed call gives null and isn't parsed, so the test reports the mismatch above rather
    // than ending in a parse exception.
    return kind == "ok" ? json::parse(text) : json();
  }
  std::string error(const std::string& command, json args) {
    auto [kind, text] = call(command, std::move(args));
    EXPECT_EQ(kind, "error") << command << ": " << text;
    return text;
  }
  json select(const std::string& query, json values = json::array()) {
    return ok("select", {{"db", kUrl}, {"query", query}, {"values", values}});
  }
  json execute(const std::string& query, json values = json::array()) {
    return ok("execute", {{"db", kUrl}, {"query", query}, {"values", values}});
  }
  std::vector<std::string> names(const std::string& query) {
    std::vector<std::string> out;
    for (const auto& row : select(query)) out.push_back(row["name"].get<std::string>());
    return out;
  }
  fs::path db_file() const { return data_dir_ / "aulavera.db"; }

  fs::path root_, data_dir_;
  std::shared_ptr<Plugin> plugin_;
};

TEST_F(SqlPluginTest, StatementsFromThePageCannotReachOtherFilesOrTheSchemaMachinery) {
  ok("load", {{"db", kUrl}});
  const std::string elsewhere = (root_ / "copia.db").string();
  const std::string refused[] = {
      "ATTACH DATABASE '" + elsewhere + "' AS otra",
      "DETACH DATABASE main",
      "VACUUM INTO '" + elsewhere + "'",
      "PRAGMA journal_mode=DELETE",
      "PRAGMA writable_schema=ON",
      "PRAGMA writable_schema",
      "PRAGMA locking_mode=EXCLUSIVE",
      "PRAGMA temp_store_directory='/tmp'",
      "PRAGMA foreign_keys=OFF",
  };
  for (const auto& query : refused) {
    const auto text = error("execute", {{"db", kUrl}, {"query", query}, {"values", json::array()}});
    // Either opening counts as a refusal; the text after the colon isn't compared.
    EXPECT_TRUE(text.rfind("not authorized: ", 0) == 0 || text.rfind("authorization denied: ", 0) == 0)
        << query << ": " << text;
  }
  // A VACUUM INTO that got through would have created this file.
  EXPECT_FALSE(fs::exists(elsewhere));
  // Reads stay open to the page, and so do ordinary statements.
  EXPECT_EQ(select("PRAGMA journal_mode"), json::parse(R"([{"journal_mode":"wal"}])"));
  EXPECT_EQ(select("PRAGMA integrity_check"), json::parse(R"([{"integrity_check":"ok"}])"));
  EXPECT_FALSE(select("PRAGMA table_info(settings)").empty());
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", json::array({"k", "v"}));
  // Still 1, so the refused foreign_keys=OFF had no effect.
  EXPECT_EQ(select("PRAGMA foreign_keys"), json::parse(R"([{"foreign_keys":1}])"));
}

TEST_F(SqlPluginTest, StatementsFromThePageCannotChangeTheSchemaOrReachNativeCode) {
  ok("load", {{"db", kUrl}});
  // A snapshot for the comparison after the loop, which would show a statement that was reported
  // as refused but acted all the same.
  const auto schema = select("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  const struct {
    std::string query;
    std::string why;
  } refused[] = {
      {"CREATE TABLE extra (x)", "the schema is changed only by the program's migrations"},
      {"CREATE TEMP TABLE extra (x)", "the schema is changed only by the program's migrations"},
      {"CREATE INDEX idx_extra ON settings(value)", "the schema is changed only by the program's migrations"},
      {"CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM progreso; END",
       "the schema is changed only by the program's migrations"},
      {"CREATE TEMP TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM progreso; END",
       "the schema is changed only by the program's migrations"},
      {"CREATE VIEW v AS SELECT * FROM settings", "the schema is changed only by the program's migrations"},
      {"DROP TABLE progreso", "the schema is changed only by the program's migrations"},
      {"DROP INDEX idx_assets_fasciculo", "the schema is changed only by the program's migrations"},
      {"ALTER TABLE settings ADD COLUMN extra TEXT", "the schema is changed only by the program's migrations"},
      {"ALTER TABLE settings RENAME TO ajustes", "the schema is changed only by the program's migrations"},
      {"CREATE VIRTUAL TABLE t USING fts3(tokenize=x)", "the schema is changed only by the program's migrations"},
      {"CREATE VIRTUAL TABLE t USING fts4(body)", "the schema is changed only by the program's migrations"},
      {"SELECT hex(fts3_tokenizer('simple')) AS p", "to use function: fts3_tokenizer"},
      {"SELECT fts3_tokenizer('x', x'4141414141414141')", "to use function: fts3_tokenizer"},
      {"SELECT FTS3_TOKENIZER('porter')", "to use function: FTS3_TOKENIZER"},
      {"SELECT load_extension('/tmp/nothing.so')", "to use function: load_extension"},
  };
  for (const auto& c : refused) {
    // Builds both forms of the message. A reason starting with "to use" follows a space, as in
    // "not authorized to use function: load_extension"; the others follow a colon and a space.
    const std::string expected = "not authorized" + std::string(c.why.rfind("to use", 0) == 0 ? " " : ": ") + c.why;
    EXPECT_EQ(error("execute", {{"db", kUrl}, {"query", c.query}, {"values", json::array()}}), expected) << c.query;
    // The same text goes through select too, since either command accepts any statement text and
    // the refusal must not depend on which one carries it.
    EXPECT_EQ(error("select", {{"db", kUrl}, {"query", c.query}, {"values", json::array()}}), expected) << c.query;
  }
  // Nothing was changed, and what the interface sends still runs.
  EXPECT_EQ(select("SELECT type, name, sql FROM sqlite_master ORDER BY name"), schema);
  // Braces around plain strings make a JSON array here: nlohmann::json builds an object only when
  // each element is itself a pair that starts with a string.
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"k", "v"});
  execute("UPDATE settings SET value = $1 WHERE key = $2", {"w", "k"});
  // Ordinary functions stay usable: "w" becomes "W" and the key "k" has length 1. nlohmann::json
  // sorts object keys, so the dump has n before v although the query names v first.
  EXPECT_EQ(select("SELECT upper(value) AS v, length(key) AS n FROM settings WHERE key = $1", {"k"}).dump(),
            R"([{"n":1,"v":"W"}])");
  execute("DELETE FROM settings WHERE key = $1", {"k"});
}

TEST_F(SqlPluginTest, ACallHoldsOneStatementThatCommitsByItself) {
  ok("load", {{"db", kUrl}});
  const std::string kTransactions = "not authorized: transaction control is the program's own: each statement commits by itself";
  const std::string kSeveral = "several statements in one call: send one statement per call";
  const std::pair<std::string, std::string> refused[] = {
      {"BEGIN", kTransactions},
      {"BEGIN IMMEDIATE", kTransactions},
      {"begin exclusive transaction;", kTransactions},
      {"COMMIT", kTransactions},
      {"END", kTransactions},
      {"ROLLBACK", kTransactions},
      {"SAVEPOINT s", kTransactions},
      {"RELEASE s", kTransactions},
      {"ROLLBACK TO SAVEPOINT s", kTransactions},
      {"SELECT 1; INSERT INTO settings (key, value) VALUES ('colado', 'x')", kSeveral},
      {"INSERT INTO settings (key, value) VALUES ('colado', 'x'); SELECT 1", kSeveral},
      {"SELECT 1;SELECT 2", kSeveral},
      {"SELECT 1 -- comment\n; DELETE FROM settings", kSeveral},
      {"/* a */ SELECT 1; /* b */ BEGIN", kSeveral},
      {"INSERT INTO settings (key, value) VALUES ('colado', 'x'); not sql at all", kSeveral},
  };
  // Both commands must refuse each entry with the same text. The extra statement stands behind a
  // plain semicolon or behind comments, and in one entry it isn't SQL at all, which still counts
  // as a second statement.
  for (const auto& [query, message] : refused) {
    for (const char* command : {"execute", "select"}) {
      EXPECT_EQ(error(command, {{"db", kUrl}, {"query", query}, {"values", json::array()}}), message) << query;
    }
  }
  // No 'colado' row means that the first statement of a refused pair didn't run either.
  EXPECT_EQ(select("SELECT count(*) AS n FROM settings WHERE key = 'colado'"), json::parse(R"([{"n":0}])"));
  // The script's six default rows are all there, so the DELETE placed behind a comment didn't run.
  EXPECT_EQ(select("SELECT count(*) AS n FROM settings"), json::parse(R"([{"n":6}])"));

  // One statement with white space, semicolons or comments around it runs.
  const char* accepted[] = {
      "SELECT 1 AS one;",
      "SELECT 1 AS one ;;; \n",
      "SELECT 1 AS one; -- the end",
      "-- first a comment\nSELECT 1 AS one /* inside */;\t/* after */",
  };
  for (const char* query : accepted) EXPECT_EQ(select(query), json::parse(R"([{"one":1}])")) << query;

  // What the interface sends, each one its own call.
  const std::pair<std::string, json> interface_statements[] = {
      {"INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"db_writable_check", "1"}},
      {"SELECT value FROM settings WHERE key = $1", {"device_id"}},
      {"INSERT OR IGNORE INTO fasciculos\n  (slug, title, content_type, grado, manifest_version, data_json, downloaded_at, "
       "size_bytes, status)\n  VALUES ($1, $2, $3, NULL, NULL, '{}', $4, 0, 'downloading')",
       {"f1", "Uno", "fasciculo", 1}},
      {"INSERT OR REPLACE INTO fasciculos\n  (slug, title, content_type, grado, manifest_version, data_json, downloaded_at, "
       "size_bytes, status)\n  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
       {"f1", "Uno", "fasciculo", 2, "v1", "{}", 2, 10, "ready"}},
      {"INSERT OR REPLACE INTO assets\n  (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at)\n  "
       "VALUES ($1, $2, $3, $4, $5, $6)",
       {"http://x/a.png", "/d/a.png", "f1", "image", 10, 3}},
      {"SELECT local_path FROM assets WHERE remote_url = $1 OR remote_url = $2", {"http://x/a.png", "http://x/a.png?q"}},
      {"SELECT remote_url, local_path FROM assets WHERE remote_url LIKE '%' || $1 ESCAPE '\\'", {"a.png"}},
      {"SELECT remote_url, local_path FROM assets", json::array()},
      {"SELECT\n  CASE WHEN rowid = $2 AND downloaded_at = $3 AND length(data_json) = $4 THEN NULL ELSE data_json END AS "
       "data_json,\n  rowid = $2 AND downloaded_at = $3 AND length(data_json) = $4 AS same,\n  rowid AS version, "
       "downloaded_at, length(data_json) AS length, title, status\n  FROM fasciculos WHERE slug = $1 AND content_type = "
       "'fasciculo'",
       {"f1", 0, 0, 0}},
      {"SELECT slug, status FROM fasciculos", json::array()},
      {"INSERT INTO progreso\n  (device_id, actividad_slug, fasciculo_slug, completed_pages_json, updated_at)\n  VALUES "
       "($1, $2, $3, $4, $5)\n  ON CONFLICT(device_id, actividad_slug) DO UPDATE SET\n  fasciculo_slug = "
       "excluded.fasciculo_slug,\n  completed_pages_json = excluded.completed_pages_json,\n  updated_at = "
       "excluded.updated_at",
       {"d", "a1", "f1", "{}", 4}},
      {"INSERT INTO progreso\n  (device_id, actividad_slug, fasciculo_slug, completed_at, updated_at)\n  VALUES ($1, $2, "
       "$3, $4, $4)\n  ON CONFLICT(device_id, actividad_slug) DO UPDATE SET\n  completed_at = "
       "COALESCE(progreso.completed_at, excluded.completed_at)",
       {"d", "a1", "f1", 5}},
      {"SELECT fasciculo_slug, actividad_slug, completed_at, updated_at\n  FROM progreso WHERE device_id = $1 ORDER BY "
       "updated_at DESC",
       {"d"}},
      {"UPDATE fasciculos SET status = 'online' WHERE slug = $1 AND status = 'downloading'", {"f1"}},
      {"UPDATE fasciculos SET status = 'online' WHERE status = 'downloading'", json::array()},
      {"DELETE FROM assets WHERE local_path = $1", {"/d/a.png"}},
      {"DELETE FROM assets WHERE fasciculo_slug = $1", {"f1"}},
      {"DELETE FROM fasciculos WHERE slug = $1", {"f1"}},
  };
  // The order of the list matters. Foreign keys are on, so f1 is inserted before the asset that
  // refers to it, and the asset is deleted before f1. Only success is checked here, not the rows
  // that come back.
  for (const auto& [query, values] : interface_statements) {
    // Works because each query in the list starts with its verb, in capitals, at position 0.
    const char* command = query.rfind("SELECT", 0) == 0 ? "select" : "execute";
    ok(command, {{"db", kUrl}, {"query", query}, {"values", values}});
  }

  // Each write is in the file as soon as it is acknowledged: another
  // connection sees it, so no transaction was left open.
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"visto", "sí"});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db_file().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM settings WHERE key = 'visto'", -1, &read, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(read, 0), 1);
  // The statement is finalized before the handle is closed, since sqlite3_close refuses a
  // connection that still has open statements.
  sqlite3_finalize(read);
  sqlite3_close(other);
}

TEST_F(SqlPluginTest, AStatementPastItsBoundStopsAndTheNextCallRuns) {
  // Replaces the fixture's plug-in, which hasn't loaded anything yet, with one whose bound is
  // short enough for a test.
  plugin_ = make_sql_plugin(aulavera_migrations(), std::make_shared<DirHandle>(data_dir_), std::chrono::milliseconds(300));
  ok("load", {{"db", kUrl}});
  // The recursion has no LIMIT, so it makes rows without end and stops only when it is
  // interrupted.
  const std::string endless = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
  const std::string stopped = "interrupted: the statement ran longer than 300 ms";
  // Sent together: the calls behind the endless one wait for it, then run.
  auto count = std::make_shared<Answer>();
  auto fill = std::make_shared<Answer>();
  auto after = std::make_shared<Answer>();
  // Calls invoke directly, because the call helper waits for each reply and the three would never
  // stand in the queue together.
  plugin_->invoke("select", {{"db", kUrl}, {"query", endless + "SELECT count(*) AS n FROM c"}}, count);
  plugin_->invoke("execute",
                  {{"db", kUrl}, {"query", endless + "INSERT INTO settings (key, value) SELECT 'r' || x, x FROM c"}},
                  fill);
  plugin_->invoke("select", {{"db", kUrl}, {"query", "SELECT count(*) AS n FROM settings"}}, after);
  EXPECT_EQ(count->wait(), std::make_pair(std::string("error"), stopped));
  EXPECT_EQ(fill->wait(), std::make_pair(std::string("error"), stopped));
  // The stopped insert left no row.
  EXPECT_EQ(after->wait(), std::make_pair(std::string("ok"), std::string(R"([{"n":6}])")));
  // A write that goes through shows that the connection is usable after two interrupts and that
  // the stopped insert holds no lock.
  execute("INSERT INTO settings (key, value) VALUES ($1, $2)", {"luego", "sí"});
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"luego"}), json::parse(R"([{"value":"sí"}])"));
}

TEST_F(SqlPluginTest, ATextHoldingANulIsRefusedAtOnceAndTheNextCallRuns) {
  ok("load", {{"db", kUrl}});
  // SQLite takes a NUL for the end of the text; before, the first three never ended.
  const std::pair<std::string, std::size_t> texts[] = {
      {std::string("\0SELECT 1", 9), 0},
      {std::string("   \0SELECT 1", 12), 3},
      {std::string("/* note */\0SELECT 1", 19), 10},
      {std::string("-- note\n \0SELECT 1", 18), 9},
      {std::string("SELECT 1 AS one\0", 16), 15},
      {std::string("SELECT 1 AS one;\0DELETE FROM settings", 37), 16},
  };
  // Each text is built with its length given, as a std::string made from the literal alone would
  // end at the first NUL. The number beside it is the expected offset: three spaces before the NUL
  // give 3, and the ten characters of the note comment give 10.
  for (const auto& [query, at] : texts) {
    for (const char* command : {"execute", "select"}) {
      EXPECT_EQ(error(command, {{"db", kUrl}, {"query", query}}),
                "the statement text holds a NUL character (at byte " + std::to_string(at) + ")")
          << command << " " << at;
    }
  }
  // The last text has a DELETE behind its NUL; six rows show that it didn't run.
  EXPECT_EQ(select("SELECT count(*) AS n FROM settings"), json::parse(R"([{"n":6}])"));
  // A NUL inside a value is data, not text of the statement.
  EXPECT_EQ(select("SELECT length(CAST($1 AS BLOB)) AS n", {std::string("a\0b", 3)}), json::parse(R"([{"n":3}])"));
}

TEST_F(SqlPluginTest, AStatementOfFewEnormousStepsEndsWithinItsBound) {
  plugin_ = make_sql_plugin(aulavera_migrations(), std::make_shared<DirHandle>(data_dir_), std::chrono::milliseconds(300));
  ok("load", {{"db", kUrl}});
  const std::string rows = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) ";
  // Forty rows are more than enough, because the first one already fails: 300,000,000 bytes
  // against the 67,108,864 of 64 MiB.
  const std::string forty = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 40) ";
  // The limit is loose, ten seconds against a bound of 300 ms, since a single step may take more
  // than half a second before the statement can stop.
  const auto ended_within = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::steady_clock::now() - start < std::chrono::seconds(10);
  };
  struct Case {
    std::string query, message;
  };
  const Case cases[] = {
      // Each step makes a value past the bound: refused at its first step.
      {forty + "SELECT sum(length(randomblob(300000000))) AS n FROM c",
       "string or blob too big: a value holds at most 64 MiB"},
      {"SELECT length(zeroblob(70000000) || x'00') AS n", "string or blob too big: a value holds at most 64 MiB"},
      // Steps of more than half a second each (random bytes are slow to make): stopped a
      // step or so past the bound, where fifty steps ran before.
      {rows + "SELECT sum(length(randomblob(60000000))) AS n FROM c",
       "interrupted: the statement ran longer than 300 ms"},
      // Values within the bound, but more of them at once than SQLite's heap holds.
      {"SELECT " + [] {
         // Builds five columns, c0 to c4, of 60,000,000 bytes each. One stays under the 67,108,864
         // of 64 MiB, but together they make 300,000,000, more than the 268,435,456 of 256 MiB.
         std::string columns;
         for (int i = 0; i < 5; ++i) {
           columns += std::string(i ? ", " : "") + "zeroblob(60000000) || x'' AS c" + std::to_string(i);
         }
         return columns;
       }(),
       "out of memory: a statement may take at most 256 MiB"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(error("select", {{"db", kUrl}, {"query", c.query}}), c.message) << c.query;
    EXPECT_TRUE(ended_within(start)) << c.query;
    // Asked after every case, so a failure that left the connection unusable would show at the
    // case that caused it.
    EXPECT_EQ(select("SELECT count(*) AS n FROM settings"), json::parse(R"([{"n":6}])")) << c.query;
  }
}

TEST_F(SqlPluginTest, TheProgramsOwnLargestRowsStillFit) {
  ok("load", {{"db", kUrl}});
  // A stored document at the relay's bound, read back whole.
  std::string document = R"({"slug":"grande","relleno":")" + std::string((8u << 20) - 40, 'x') + "\"}";
  // The document is 8,388,568 filler characters with 30 characters of JSON around them: 8,388,598
  // bytes, ten short of 8 MiB.
  execute(
      "INSERT INTO fasciculos (slug, title, content_type, data_json, downloaded_at, size_bytes, status) "
      "VALUES ('grande', 'Grande', 'fasciculo', $1, 1, 0, 'ready')",
      {document});
  const auto rows = select("SELECT data_json FROM fasciculos WHERE slug = 'grande'");
  ASSERT_EQ(rows.size(), 1u);
  // Only the sizes are compared, so a mismatch prints two numbers and not megabytes of text.
  EXPECT_EQ(rows[0]["data_json"].get<std::string>().size(), document.size());
  // Far larger values fit too, up to the value bound.
  execute("INSERT INTO settings (key, value) VALUES ('muy_grande', $1)", {std::string(32u << 20, 'y')});
  // The length is taken in SQL, so the 33,554,432 characters don't have to travel back in the
  // answer.
  EXPECT_EQ(select("SELECT length(value) AS n FROM settings WHERE key = 'muy_grande'"),
            json::parse(std::string(R"([{"n":)") + std::to_string(32u << 20) + "}]"));
}

TEST_F(SqlPluginTest, FirstLoadCreatesTheFileInWalModeWithTheSchema) {
  // SetUp only names the folder, two levels below the temporary root, so the load has to create
  // both levels.
  EXPECT_FALSE(fs::exists(data_dir_));
  EXPECT_EQ(ok("load", {{"db", kUrl}}), kUrl);
  EXPECT_TRUE(fs::exists(db_file()));

  // An underscore in LIKE matches any one character, so the backslash makes it literal. That
  // leaves out names starting with an underscore, here the bookkeeping table.
  EXPECT_EQ(names("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_%' ESCAPE '\\' "
                  "ORDER BY name"),
            (std::vector<std::string>{"actividades", "assets", "fasciculos", "progreso", "settings"}));
  // The idx_ filter keeps out the indexes that SQLite makes by itself for the text and compound
  // primary keys.
  EXPECT_EQ(names("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx\\_%' ESCAPE '\\' "
                  "ORDER BY name"),
            (std::vector<std::string>{"idx_actividades_fasciculo", "idx_assets_fasciculo", "idx_progreso_pending"}));
  EXPECT_EQ(names("SELECT name FROM sqlite_master WHERE type IN ('trigger', 'view')"), std::vector<std::string>{});
  // rowid follows the order of insertion here, so the rows come back in the order in which the
  // script adds them.
  EXPECT_EQ(select("SELECT key, value FROM settings ORDER BY rowid"),
            json::parse(R"([{"key":"font_size","value":"1.0"},{"key":"contrast","value":"normal"},
                            {"key":"playback_rate","value":"1.0"},{"key":"zoom","value":"1.0"},
                            {"key":"onboarding_done","value":"false"},{"key":"device_id","value":""}])"));
  EXPECT_EQ(select("PRAGMA journal_mode"), json::parse(R"([{"journal_mode":"wal"}])"));
  EXPECT_EQ(select("PRAGMA foreign_keys"), json::parse(R"([{"foreign_keys":1}])"));

  auto book = select("SELECT version, description, success, checksum FROM _aul_migrations");
  ASSERT_EQ(book.size(), 1u);
  EXPECT_EQ(book[0]["version"], 1);
  EXPECT_EQ(book[0]["description"], "init");
  // The migration passes true, and it reads back as the integer 1, since SQLite has no boolean
  // type. recorded_versions counts only rows with this value.
  EXPECT_EQ(book[0]["success"], 1);
  // This is the value the next load compares with the built-in script.
  EXPECT_EQ(book[0]["checksum"], script_checksum(aulavera_migrations().migrations[0].sql));

  // progreso's JSON columns default to '{}'.
  execute("INSERT INTO progreso (device_id, actividad_slug, fasciculo_slug, updated_at) VALUES ($1, $2, $3, $4)",
          {"d", "a", "f", 1});
  EXPECT_EQ(select("SELECT completed_pages_json, answers_json FROM progreso"),
            json::parse(R"([{"completed_pages_json":"{}","answers_json":"{}"}])"));
}

// Keeps the permission bits only. st_mode also holds the file type, which would make a comparison
// with 0600 fail.
unsigned mode_of(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

TEST_F(SqlPluginTest, TheFolderAndTheDatabaseAreTheUsersAlone) {
  // With a mask of 022 a plain file creation ends at 0644, so 0600 below can't come from the mask.
  // The mask belongs to the whole process, so the old one is put back at the end.
  const mode_t umask_before = ::umask(022);
  ok("load", {{"db", kUrl}});
  // A write makes sure that the -wal and -shm files are there before their modes are read.
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"k", "v"});
  EXPECT_EQ(mode_of(data_dir_), 0700u);
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode_of(db_file().string() + suffix), 0600u) << suffix;

  // Files of an earlier install, open to every user, are narrowed at the next load.
  plugin_->shutdown();
  ::chmod(data_dir_.c_str(), 0755);
  ::chmod(db_file().c_str(), 0644);
  start();
  ok("load", {{"db", kUrl}});
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"k", "w"});
  EXPECT_EQ(mode_of(data_dir_), 0700u);
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode_of(db_file().string() + suffix), 0600u) << suffix;
  ::umask(umask_before);
}

TEST_F(SqlPluginTest, AShutdownLeavesEveryRowInTheDatabaseFileAlone) {
  ok("load", {{"db", kUrl}});
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"respaldo", "sí"});
  // The log holds data at this point, so the checks after the shutdown have something to prove.
  EXPECT_GT(fs::file_size(db_file().string() + "-wal"), 0u);
  plugin_->shutdown();
  // Either outcome passes: the log is gone, or it is there with no bytes in it.
  EXPECT_FALSE(fs::exists(db_file().string() + "-wal") && fs::file_size(db_file().string() + "-wal") > 0);
  // shutdown drops the connection but leaves the queue thread running, so a later call still gets
  // an answer, here a rejection.
  EXPECT_EQ(error("select", {{"db", kUrl}, {"query", "SELECT 1"}}), "database not loaded: sqlite:aulavera.db");

  // A family's backup: the file copied on its own.
  const fs::path copy = root_ / "copia" / "aulavera.db";
  fs::create_directories(copy.parent_path());
  fs::copy_file(db_file(), copy);
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::string value;
  // sqlite3_exec takes a C function pointer, so the lambda captures nothing and hands the value
  // out through the void pointer. Returning 0 tells SQLite to go on with the query.
  sqlite3_exec(
      raw, "SELECT value FROM settings WHERE key = 'respaldo'",
      [](void* out, int, char** cols, char**) {
        *static_cast<std::string*>(out) = cols[0] ? cols[0] : "";
        return 0;
      },
      &value, nullptr);
  sqlite3_close(raw);
  EXPECT_EQ(value, "sí");

  // The next load opens the same file as ever.
  ok("load", {{"db", kUrl}});
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"respaldo"}), json::parse(R"([{"value":"sí"}])"));
}

TEST_F(SqlPluginTest, AFileFromANewerVersionIsReadButNeverWritten) {
  ok("load", {{"db", kUrl}});
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"k", "v"});
  plugin_->shutdown();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db_file().c_str(), &raw), SQLITE_OK);
  // Plays the part of a later version. The row for version 2 has success 1, so
  // newest_recorded_version gives 2 while the built-in list ends at 1, and load takes its
  // read-only branch.
  ASSERT_EQ(sqlite3_exec(raw,
                         "INSERT INTO _aul_migrations VALUES (2, 'later', 0, 1, 'x', 0);"
                         "CREATE TABLE later_table (x NOT NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  // Measured once the raw handle is closed, since closing the last connection folds the log into
  // the file and settles its size.
  const auto size = fs::file_size(db_file());

  start();
  ok("load", {{"db", kUrl}});
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"k"}), json::parse(R"([{"value":"v"}])"));
  const std::string why = "database written by a newer version of Aulavera (schema 2; this one knows 1): open for reading only";
  // The reason that load passed to keep_read_only comes back for the write, with both version
  // numbers filled in.
  EXPECT_EQ(error("execute", {{"db", kUrl}, {"query", "INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)"},
                              {"values", {"k", "w"}}}),
            why);
  EXPECT_EQ(error("execute", {{"db", kUrl}, {"query", "DELETE FROM settings"}}), why);
  // Version 1 from the first load and the 2 added by hand; the second load recorded nothing.
  EXPECT_EQ(select("SELECT count(*) AS n FROM _aul_migrations")[0]["n"], 2);
  plugin_->shutdown();
  EXPECT_EQ(fs::file_size(db_file()), size);
}

TEST_F(SqlPluginTest, ADatabaseAnotherProgramIsWritingStaysReadable) {
  ok("load", {{"db", kUrl}});
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"k", "v"});
  plugin_->shutdown();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_file().c_str(), &other), SQLITE_OK);
  // The transaction is left open, so the write lock stays taken. In WAL mode a writer doesn't
  // block readers, which is what lets the load and the select below go through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE settings SET value = 'otro' WHERE key = 'zoom';", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  start();
  // Version 1 is recorded with a matching checksum, so apply_migrations returns after its first
  // read and never reaches BEGIN IMMEDIATE, which would need the lock held above.
  ok("load", {{"db", kUrl}});  // it waited for the write lock and failed before
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"k"}), json::parse(R"([{"value":"v"}])"));
  EXPECT_EQ(error("execute", {{"db", kUrl}, {"query", "INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)"},
                              {"values", {"k", "w"}}}),
            "database is locked");
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same connection writes again once the lock is gone; the earlier refusal left nothing
  // behind that would need a new load.
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)", {"k", "w"});
}

TEST_F(SqlPluginTest, AWriteWaitsOutABriefLockButNotOneThatStays) {
  ok("load", {{"db", kUrl}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_file().c_str(), &other), SQLITE_OK);
  const std::string write = "INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)";
  // Goes through call and returns the raw pair, since some of these writes are meant to fail.
  const auto written = [&](const char* value) {
    return call("execute", {{"db", kUrl}, {"query", write}, {"values", {"k", value}}});
  };
  // Another program writes for a moment, then lets go.
  const auto hold_for = [&](std::chrono::milliseconds ms) {
    // The lock is taken on the test thread before the helper starts, so it is held for certain
    // when hold_for returns. Only the release happens later.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // ms is copied because the parameter is gone once hold_for returns. other belongs to the test
    // and outlives the thread, which is joined before the handle is closed.
    return std::thread([&, ms] {
      std::this_thread::sleep_for(ms);
      sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    });
  };

  // Before any write of the page went through, a lock is not waited out:
  // the page's open is told at once that another program holds it.
  auto release = hold_for(std::chrono::milliseconds(600));
  EXPECT_EQ(written("a"), std::make_pair(std::string("error"), std::string("database is locked")));
  // Joining makes sure the ROLLBACK has run, so the next write can't meet the old lock by chance.
  release.join();
  EXPECT_EQ(written("b").first, "ok");
  // Once writes go through, a brief lock is waited out.
  release = hold_for(std::chrono::milliseconds(300));
  EXPECT_EQ(written("c").first, "ok");
  release.join();
  // A lock that outlasts the wait is not waited for again by the next write,
  // until one goes through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  // Nothing releases this lock while the write waits, so the wait runs out.
  EXPECT_EQ(written("d").second, "database is locked");
  release = std::thread([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  });
  // The lock goes after 600 ms, so a write that waited that long would have succeeded; the
  // rejection shows that this one gave up sooner.
  EXPECT_EQ(written("e").second, "database is locked");
  // Still "c", the last write that was acknowledged: "d" and "e" changed nothing.
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"k"}), json::parse(R"([{"value":"c"}])"));
  release.join();
  EXPECT_EQ(written("f").first, "ok");
  sqlite3_close(other);
}

// Another program holding the file (BEGIN EXCLUSIVE) while the program runs:
// the window's thread never waits for it, each try of a write ends within its
// bound with SQLite's "database is locked" (which the page keeps trying
// again), reads still answer, and the write goes through once the lock goes.
TEST_F(SqlPluginTest, AWriteDuringAnotherProgramsLockFailsWithinItsBoundOffTheCallersThread) {
  using Clock = std::chrono::steady_clock;
  const auto ms_since = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
  };
  ok("load", {{"db", kUrl}});
  const std::string write = "INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)";
  // One write has to go through first, because the connection waits for a lock only after that, as
  // the test before this one shows. It also sets the value that is read back during the lock.
  execute(write, {"contrast", "normal"});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_file().c_str(), &other), SQLITE_OK);
  // In WAL mode EXCLUSIVE shuts out other writers but not readers, so the select below can still
  // answer. The update sets the value to itself, so the later COMMIT changes no content.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE settings SET value = value WHERE key = 'zoom';", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);

  auto reply = std::make_shared<Answer>();
  auto started = Clock::now();
  ASSERT_TRUE(plugin_->invoke("execute", {{"db", kUrl}, {"query", write}, {"values", {"contrast", "crema"}}}, reply));
  // invoke only posts a task, so 100 ms is plenty; waiting for the lock on this thread would go
  // past it.
  EXPECT_LT(ms_since(started), 100) << "the caller waited for the lock";
  EXPECT_EQ(reply->wait(), std::make_pair(std::string("error"), std::string("database is locked")));
  // Counted from the invoke, so it covers both the time in the queue and the one wait for the
  // lock.
  EXPECT_LT(ms_since(started), 4000);
  // What was last written stays readable.
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"contrast"}), json::parse(R"([{"value":"normal"}])"));
  // Each try after that is short, so the reads queued behind it are not held up.
  started = Clock::now();
  EXPECT_EQ(call("execute", {{"db", kUrl}, {"query", write}, {"values", {"contrast", "crema"}}}).second,
            "database is locked");
  // A tighter limit than the 4000 ms above, because a write that follows a timed-out one doesn't
  // wait in full again.
  EXPECT_LT(ms_since(started), 1000);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  execute(write, {"contrast", "crema"});
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"contrast"}), json::parse(R"([{"value":"crema"}])"));
}

TEST_F(SqlPluginTest, LaterRunsAddNothingAndKeepTheDeviceId) {
  ok("load", {{"db", kUrl}});
  const auto before = select("SELECT type, name, sql FROM sqlite_master ORDER BY name");
  execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)",
          {"device_id", "6f1c1b7e-8f0c-4a53-9d59-2a4f4f5e7b10"});

  // start destroys the plug-in without calling shutdown, so these rounds also cover a connection
  // that ends through the destructor.
  for (int run = 0; run < 2; ++run) {
    start();
    EXPECT_EQ(ok("load", {{"db", kUrl}}), kUrl);
    EXPECT_EQ(select("SELECT type, name, sql FROM sqlite_master ORDER BY name"), before);
    // device_id was replaced and not added, so the count stays at the six default keys. The
    // recorded version keeps the script from running again.
    EXPECT_EQ(select("SELECT count(*) AS n FROM settings")[0]["n"], 6);
    EXPECT_EQ(select("SELECT count(*) AS n FROM _aul_migrations")[0]["n"], 1);
    EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"device_id"})[0]["value"],
              "6f1c1b7e-8f0c-4a53-9d59-2a4f4f5e7b10");
  }
  // A load while open answers at once and keeps the connection.
  EXPECT_EQ(ok("load", {{"db", kUrl}}), kUrl);
}

TEST_F(SqlPluginTest, ForeignKeysRefuseOrphansAndReferencedDeletes) {
  ok("load", {{"db", kUrl}});
  const std::string asset =
      "INSERT INTO assets (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at) "
      "VALUES ($1, $2, $3, $4, $5, $6)";
  const json values = {"https://m/a.webp", "/d/a.webp", "la-yuca", "image", 10, 1};
  // Goes through call because this insert must fail: no fasciculos row has the slug yet.
  auto orphan = call("execute", {{"db", kUrl}, {"query", asset}, {"values", values}});
  EXPECT_EQ(orphan, std::make_pair(std::string("error"), std::string("FOREIGN KEY constraint failed")));

  execute("INSERT INTO fasciculos (slug, title, content_type, data_json, downloaded_at) VALUES ($1, $2, $3, $4, $5)",
          {"la-yuca", "La yuca", "book", "{}", 1});
  // One row changed, with rowid 1: the refused insert before it left no row and used up no number.
  EXPECT_EQ(execute(asset, values), json::array({1, 1}));
  EXPECT_EQ(error("execute", {{"db", kUrl}, {"query", "DELETE FROM fasciculos WHERE slug = $1"}, {"values", {"la-yuca"}}}),
            "FOREIGN KEY constraint failed");
  EXPECT_EQ(select("SELECT count(*) AS n FROM fasciculos")[0]["n"], 1);
  // Children first, then the item.
  execute("DELETE FROM assets WHERE fasciculo_slug = $1", {"la-yuca"});
  // Only the first element, the number of changed rows, is compared. A DELETE sets no insert id,
  // so the second would still be that of an earlier insert.
  EXPECT_EQ(execute("DELETE FROM fasciculos WHERE slug = $1", {"la-yuca"})[0], 1);
}

TEST_F(SqlPluginTest, ChangedScriptIsRefusedAndChangesNothing) {
  ok("load", {{"db", kUrl}});
  ok("close", json::object());
  // Taken after the close, when the log is folded in, so the refused load can be held against a
  // settled size.
  const auto size = fs::file_size(db_file());

  auto edited = aulavera_migrations();
  // The text grows while the version stays 1, so the recorded checksum no longer matches and
  // apply_migrations refuses before it runs anything.
  edited.migrations[0].sql += "CREATE TABLE extra (x);\n";
  start(edited);
  EXPECT_EQ(error("load", {{"db", kUrl}}), "migration 1 (init): was applied with a different script");
  // The failed load stored no connection, so statements are turned down as if load had never been
  // called.
  EXPECT_EQ(error("select", {{"db", kUrl}, {"query", "SELECT 1"}}), "database not loaded: sqlite:aulavera.db");
  EXPECT_EQ(fs::file_size(db_file()), size);

  start();
  ok("load", {{"db", kUrl}});
  // The unchanged list opens the same file again, and the missing table shows that the edited
  // script didn't run.
  EXPECT_EQ(select("SELECT name FROM sqlite_master WHERE name = 'extra'"), json::array());
}

TEST_F(SqlPluginTest, UnmigratedFileInAnotherJournalModeIsRefusedAndLeftAlone) {
  // The file has to exist before the plug-in's first load, so the test makes the folder itself.
  fs::create_directories(data_dir_);
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db_file().c_str(), &raw), SQLITE_OK);
    // A new file from plain sqlite3_open uses a rollback journal and not WAL. It also has no
    // bookkeeping table, so version 1 counts as missing and its script is run.
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE mine (x); INSERT INTO mine VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  // The journal-mode line is the script's first statement, and SQLite won't enter WAL mode inside
  // a transaction. The error carries the label that apply_migrations puts in front.
  EXPECT_EQ(error("load", {{"db", kUrl}}),
            "migration 1 (init): cannot change into wal mode from within a transaction");

  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db_file().c_str(), &raw), SQLITE_OK);
  std::vector<std::string> tables;
  sqlite3_exec(
      raw, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
      [](void* out, int, char** cols, char**) {
        // Copies the name, because the column pointers are valid only during the callback.
        static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
        return 0;
      },
      &tables, nullptr);
  sqlite3_close(raw);
  // Neither the bookkeeping table nor one of the script's tables is there, only the table made
  // above.
  EXPECT_EQ(tables, std::vector<std::string>{"mine"});
}

TEST_F(SqlPluginTest, BadCallsRejectWithClearMessagesAndLeaveTheFileIntact) {
  EXPECT_EQ(error("execute", {{"db", kUrl}, {"query", "SELECT 1"}}), "database not loaded: sqlite:aulavera.db");
  ok("load", {{"db", kUrl}});
  execute("INSERT INTO settings (key, value) VALUES ($1, $2)", {"k", "v"});

  struct Case {
    std::string command;
    json args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"load", {{"db", "sqlite:other.db"}}, "unknown database: sqlite:other.db"},
      {"load", json::object(), "invalid args `db` for command `load`: command load missing required key db"},
      {"select", {{"db", kUrl}, {"query", 7}}, "invalid args `query` for command `select`: expected a string, got a number"},
      {"execute", {{"db", kUrl}, {"query", "SELECT 1"}, {"values", "x"}},
       "invalid args `values` for command `execute`: expected an array, got a string"},
      {"execute", {{"db", kUrl}, {"query", "INSERT INTO settings (key, value) VALUES ($1, $2"}, {"values", {"a", "b"}}},
       "incomplete input"},
      {"execute", {{"db", kUrl}, {"query", "INSERT INTO settings (key, value) VALUES ($1, $2)"}, {"values", {"a"}}},
       "wrong parameter count: the statement uses $2 but 1 value was given"},
      {"execute", {{"db", kUrl}, {"query", "INSERT INTO settings (key, value) VALUES ($1, NULL)"}, {"values", {"a"}}},
       "NOT NULL constraint failed: settings.value"},
      {"close", {{"db", "sqlite:other.db"}}, "unknown database: sqlite:other.db"},
  };
  // Failures of the argument checks, the URL check and SQLite itself all arrive as the same kind
  // of rejection. The cases share one open connection, and the last, a close with another URL,
  // must leave it open for the select below.
  for (const auto& c : cases) EXPECT_EQ(error(c.command, c.args), c.message) << c.args.dump();
  // Leaves out the six default keys. Only k remains, so the failed inserts stored nothing.
  EXPECT_EQ(select("SELECT key, value FROM settings WHERE key NOT IN ($1, $2, $3, $4, $5, $6)",
                   {"font_size", "contrast", "playback_rate", "zoom", "onboarding_done", "device_id"}),
            json::parse(R"([{"key":"k","value":"v"}])"));

  // Calls invoke directly, because the call helper expects true and would then wait for a reply
  // that never comes.
  EXPECT_FALSE(plugin_->invoke("drop", json::object(), std::make_shared<Answer>()));

  // Closed: statements refuse; a new load reopens the same file.
  EXPECT_EQ(ok("close", json::object()), true);
  EXPECT_EQ(error("select", {{"db", kUrl}, {"query", "SELECT 1"}}), "database not loaded: sqlite:aulavera.db");
  ok("load", {{"db", kUrl}});
  EXPECT_EQ(select("SELECT value FROM settings WHERE key = $1", {"k"}), json::parse(R"([{"value":"v"}])"));
}

TEST_F(SqlPluginTest, TextThatIsNotUtf8StillAnswersAsJson) {
  ok("load", {{"db", kUrl}});
  // The byte ff can't occur in UTF-8, so to_text replaces it: 41 ff 42 becomes "A", U+FFFD, "B".
  // Without that the dump would throw and the select would be rejected.
  EXPECT_EQ(select("SELECT CAST(x'41ff42' AS TEXT) AS t"), json::parse(R"([{"t":"A\ufffdB"}])"));
}

TEST_F(SqlPluginTest, MissingDataDirectoryFailsTheLoad) {
  // The handle holds an error instead of a path. load puts its own prefix in front of that message
  // and returns before it opens a file.
  plugin_ = make_sql_plugin(aulavera_migrations(), std::make_shared<DirHandle>(Error{"HOME is not set"}));
  EXPECT_EQ(error("load", {{"db", kUrl}}), "failed to resolve app data dir: HOME is not set");
}

TEST_F(SqlPluginTest, CallsTakeEffectInTheOrderTheyArrive) {
  ok("load", {{"db", kUrl}});
  std::vector<std::shared_ptr<Answer>> replies;
  // The replies are kept in the order sent, so even positions hold the inserts and odd ones the
  // counts.
  for (int i = 0; i < 200; ++i) {
    auto reply = std::make_shared<Answer>();
    // Sent without waiting, each insert followed by a read of the count.
    plugin_->invoke("execute",
                    {{"db", kUrl}, {"query", "INSERT INTO settings (key, value) VALUES ('seq-' || $1, $1)"}, {"values", {i}}},
                    reply);
    replies.push_back(reply);
    auto count = std::make_shared<Answer>();
    plugin_->invoke("select", {{"db", kUrl}, {"query", "SELECT count(*) AS n FROM settings WHERE key LIKE 'seq-%'"}},
                    count);
    replies.push_back(count);
  }
  for (std::size_t i = 0; i < replies.size(); ++i) {
    auto [kind, text] = replies[i]->wait();
    ASSERT_EQ(kind, "ok") << text;
    if (i % 2 == 1) {
      // The count at an odd position follows insert number i / 2, counted from 0. Reply 5 comes
      // after insert 2, the third, so it must give 3; a call that ran out of turn would give
      // another number.
      EXPECT_EQ(json::parse(text)[0]["n"], i / 2 + 1);
    }
  }
  // Joins the stored values in rowid order and compares them with "0,1,2" and so on up to 199,
  // built by the lambda. Two swapped inserts would make the comparison 0.
  EXPECT_EQ(select("SELECT group_concat(value) = $1 AS ordered FROM "
                   "(SELECT value FROM settings WHERE key LIKE 'seq-%' ORDER BY rowid)",
                   {[] {
                     std::string s;
                     for (int i = 0; i < 200; ++i) s += (i ? "," : "") + std::to_string(i);
                     return s;
                   }()})[0]["ordered"],
            1);
}

}  // namespace
}  // namespace aul::database
