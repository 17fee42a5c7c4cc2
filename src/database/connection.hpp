#pragma once
// One SQLite connection and the statement runner behind the SQL plug-in.
//
// A Connection is not thread-safe: it shall be used from one thread at a
// time (the plug-in keeps it on its own serial queue). Failures are values
// carrying SQLite's own message; nothing here throws through SQLite frames.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "lib/result.hpp"

namespace aul::database {

struct SqliteCloser {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const noexcept { sqlite3_finalize(stmt); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Rows keep their columns in the order the statement names them.
using Row = nlohmann::ordered_json;

struct RunOutcome {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();  // every row of every statement
  std::int64_t rows_affected = 0;
  std::int64_t last_insert_id = 0;
};

class Connection {
 public:
  // Creates the folder and the file when missing. A file created here (or an
  // empty one) is switched to write-ahead logging before anything else runs;
  // an existing file keeps its journal mode. Foreign keys are switched on.
  static Result<Connection> open(const std::filesystem::path& file);
  // For tests: a private in-memory database, foreign keys on.
  static Result<Connection> open_in_memory();

  // Runs every statement of `sql` in turn. Parameters must be "$1".."$N"
  // with N = values.size(); SQLite numbers "$N" by first appearance, so
  // each one is bound by its name. Values map null -> NULL, booleans ->
  // 0/1, integers -> INTEGER, other numbers -> REAL, strings -> TEXT,
  // arrays and objects -> their JSON text. Columns map INTEGER/REAL ->
  // number, TEXT -> string, BLOB -> array of byte values, NULL -> null.
  //
  // A text holding a NUL byte is refused: SQLite would end the text there.
  // Outside an explicit transaction a text of several statements runs
  // inside a savepoint, so a failure leaves none of them applied.
  // Rows stop being read, with an error, once their JSON text would pass
  // `max_rows_bytes` (about: blobs as numbers, texts before escapes).
  Result<RunOutcome> run(const std::string& sql, const nlohmann::json& values = nlohmann::json::array(),
                         std::size_t max_rows_bytes = SIZE_MAX);

  // Defence in depth for statements from the page: SQLite's defensive mode,
  // and an authorizer that refuses attaching and detaching files, VACUUM INTO,
  // every schema change (tables, indexes, triggers, views, virtual tables:
  // the migrations own the schema), the fts3_tokenizer and load_extension
  // functions, writable_schema, the directory pragmas and every pragma that
  // sets a value (journal mode included); pragmas that only read stay allowed.
  // Transaction control (BEGIN, COMMIT, END, ROLLBACK, SAVEPOINT, RELEASE) is
  // refused too: every call commits by itself, so nothing acknowledged waits
  // in an open transaction. A refused statement fails with "not authorized: <why>".
  // From here on a text holding more than one statement is refused whole
  // before anything runs, and a statement still running after
  // `statement_bound` is stopped with an error (the clock is read every few
  // steps); no value may pass 64 MiB (an answer's bound) and SQLite's heap,
  // the whole process's, 256 MiB, so a few enormous steps end in time too. A write waits for another
  // program's lock only a moment until one of the page's writes has gone
  // through, and again once a wait has run out: the plug-in answers one call
  // at a time, so a lock held for long would otherwise hold every read behind
  // each write for seconds.
  void guard(std::chrono::milliseconds statement_bound = kStatementBound);
  static constexpr std::chrono::milliseconds kStatementBound{10000};

  // From here on every statement that would write fails with `reason`, and
  // SQLite itself refuses writes too (query_only).
  Status keep_read_only(std::string reason);

  // Folds the write-ahead log into the file (TRUNCATE) and closes, so the
  // file alone holds every row: a copy of it is a whole backup. The close
  // happens even when the checkpoint fails (another reader, a full disk).
  Status close();

  sqlite3* raw() const { return db_.get(); }
  std::string last_error() const;

 private:
  struct BusyWait {
    int limit_ms = 0;
    bool guarded = false;
    bool brief = false;  // writes wait only a moment
    bool ran_out = false;
    std::int64_t started_ms = 0;
  };
  explicit Connection(SqliteHandle db);
  static int on_busy(void* wait, int count);
  SqliteHandle db_;
  // On the heap, as SQLite's busy handler keeps its address.
  std::unique_ptr<BusyWait> busy_ = std::make_unique<BusyWait>();
  // The authorizer's last reason and the running statement's deadline; on
  // the heap so that they stay put when the connection moves.
  std::unique_ptr<std::string> refusal_ = std::make_unique<std::string>();
  using Deadline = std::chrono::steady_clock::time_point;
  std::unique_ptr<Deadline> deadline_ = std::make_unique<Deadline>(Deadline::max());
  std::chrono::milliseconds statement_bound_{0};  // 0: not guarded

  std::string read_only_reason_;
};

// Folds a database's write-ahead log into the file through its own
// connection and closes it, so that SQLite itself removes the log and the
// shared-memory index once their content is safe in the file. Nothing is
// deleted by hand; a failure (a full disk, say) leaves every file as it was.
Status checkpoint_journal(const std::filesystem::path& file);

// "PRAGMA journal_mode" of an open connection, lower case ("wal", "delete", ...).
Result<std::string> journal_mode(Connection& db);

}  // namespace aul::database
