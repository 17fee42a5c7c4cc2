#include "database/connection.hpp"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>

#include "platform/app_paths.hpp"
#include "platform/platform.hpp"

namespace aul::database {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A lock held by another connection is waited for this long before SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;
// A write's wait while another program seems to keep the lock (see guard()).
constexpr int kBusyGlanceMs = 150;
// The page's statements: no value longer than an answer may be, SQLite's heap
// (the whole process's) room for a few such values beside its caches, and the
// clock read every few virtual-machine steps, as one step may take a value of
// that length (a random blob of 64 MiB takes more than half a second).
constexpr int kMaxValueBytes = static_cast<int>(platform::kMaxAnswerBytes);
// Widened to 64 bits before the shift; last_error() shifts it back by 20 to print 256 MiB.
constexpr sqlite3_int64 kHeapBound = sqlite3_int64{256} << 20;
constexpr int kStepsBetweenClockReads = 16;

std::string count_text(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

// "$7" -> 7; 0 for anything that is not "$" and a positive decimal number.
long dollar_index(const char* name) {
  // SQLite gives a bare "?" no name, hence the null test. Refusing a leading zero leaves each
  // number one spelling, so "$01" cannot stand in for "$1".
  if (!name || name[0] != '$' || name[1] == '\0' || name[1] == '0') return 0;
  long k = 0;
  for (const char* p = name + 1; *p; ++p) {
    // The size test comes before the multiplication: k is at most 1,000,000 here, so the result is
    // at most 10,000,009 and fits even a 32-bit long. "$12" goes 1, then 12.
    if (!std::isdigit(static_cast<unsigned char>(*p)) || k > 1'000'000) return 0;
    k = k * 10 + (*p - '0');
  }
  return k;
}

// Returns SQLite's result code and leaves the message to the caller. The JSON library keeps
// unsigned integers as a type of their own, so whole numbers arrive by two cases.
int bind_value(sqlite3_stmt* stmt, int index, const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return sqlite3_bind_null(stmt, index);
    case json::value_t::boolean:
      return sqlite3_bind_int(stmt, index, value.get<bool>() ? 1 : 0);
    case json::value_t::number_integer:
      return sqlite3_bind_int64(stmt, index, value.get<std::int64_t>());
    case json::value_t::number_unsigned: {
      const auto u = value.get<std::uint64_t>();
      // INTEGER is signed 64-bit. 9223372036854775807 still fits; one more goes in as REAL and may
      // lose its last digits, where a plain cast would turn it negative.
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return sqlite3_bind_int64(stmt, index, static_cast<std::int64_t>(u));
      }
      return sqlite3_bind_double(stmt, index, static_cast<double>(u));
    }
    case json::value_t::number_float:
      return sqlite3_bind_double(stmt, index, value.get<double>());
    case json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      // The explicit length keeps any NUL inside the value, which a length of -1 would cut off.
      return sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    default: {
      // Bytes that are not UTF-8 become replacement characters, as dump() would otherwise throw.
      // The text is a local, so SQLITE_TRANSIENT is needed to make SQLite copy it before this
      // block ends.
      const auto text = value.dump(-1, ' ', false, json::error_handler_t::replace);
      return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
}

// About what read_row's cells take as JSON text, read before the row is built:
// a blob byte is a number of up to three digits and a comma.
std::size_t row_text_bytes(sqlite3_stmt* stmt) {
  // Two for the braces; each column then adds its name and four for the quotes, colon and comma.
  // The sum leans high: x'00ff10' counts 3 * 4 + 2 = 14, while [0,255,16] takes 10.
  std::size_t bytes = 2;
  const int columns = sqlite3_column_count(stmt);
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    bytes += (name ? std::strlen(name) : 0) + 4;
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_TEXT:
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)) + 2;
        break;
      case SQLITE_BLOB:
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)) * 4 + 2;
        break;
      default:
        // Room for the longest numbers: a 64-bit integer has up to 20 characters with its sign, a
        // double such as -1.7976931348623157e+308 has 24. NULL needs only four.
        bytes += 24;
    }
  }
  return bytes;
}

ordered_json read_row(sqlite3_stmt* stmt) {
  ordered_json row = ordered_json::object();
  const int columns = sqlite3_column_count(stmt);
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    // Cells are keyed by column name, so a repeated name keeps its first place and its last value:
    // SELECT 1 AS a, 2 AS a gives {"a":2}.
    ordered_json& cell = row[name ? name : ""];
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER:
        cell = static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
        break;
      case SQLITE_FLOAT:
        cell = sqlite3_column_double(stmt, i);
        break;
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        // The text is fetched before its length, the order SQLite asks for, since fetching may
        // convert the value and change its size.
        cell = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
        break;
      }
      case SQLITE_BLOB: {
        // An empty blob yields a null pointer with size 0; the loop below then never reads it and
        // the cell stays [].
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
        const int size = sqlite3_column_bytes(stmt, i);
        cell = ordered_json::array();
        for (int b = 0; b < size; ++b) cell.push_back(bytes[b]);
        break;
      }
      default:
        cell = nullptr;
    }
  }
  return row;
}

// Anything but white space left after a statement's end.
bool more_follows(const char* cursor, const char* end) {
  // A comment or a stray semicolon counts as more. In run() that costs only a savepoint around a
  // single statement, never a wrong result.
  for (; cursor < end; ++cursor) {
    if (!std::isspace(static_cast<unsigned char>(*cursor))) return true;
  }
  return false;
}

// Pragmas whose argument names what to read, not a value to set.
bool pragma_reads_with_argument(const std::string& name) {
  static const std::set<std::string> reads = {"table_info", "table_xinfo", "table_list", "index_list", "index_info",
                                              "index_xinfo", "foreign_key_list", "foreign_key_check",
                                              "integrity_check", "quick_check"};
  return reads.count(name) > 0;
}

const char* lower_name(std::string& name) {
  for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.c_str();
}

// Why a statement was refused, or null when it may run.
const char* refusal(int action, const char* arg1, const char* arg2) {
  // What arg1 and arg2 mean depends on the action. Actions not listed fall to the default and are
  // allowed, so a further kind to be refused has to be added here.
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      return "other database files are out of reach";
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
      return "the schema is changed only by the program's migrations";
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
      return "transaction control is the program's own: each statement commits by itself";
    // For this action the function's name is the second argument. An empty reason still refuses,
    // because authorize() tests for null only, and last_error() then adds nothing to the message.
    case SQLITE_FUNCTION: {
      // fts3_tokenizer hands out and calls through native pointers.
      std::string name = arg2 ? arg2 : "";
      lower_name(name);
      // SQLite's own message names the function.
      if (name == "fts3_tokenizer" || name == "load_extension") return "";
      return nullptr;
    }
    case SQLITE_PRAGMA: {
      std::string name = arg1 ? arg1 : "";
      lower_name(name);
      if (name == "writable_schema" || name == "temp_store_directory" || name == "data_store_directory" ||
          (arg2 && !pragma_reads_with_argument(name))) {
        return "pragma not available";
      }
      return nullptr;
    }
    default:
      return nullptr;
  }
}

// SQLite calls this while it compiles a statement, so a refused one fails in prepare and never
// runs. SQLite passes on only a code, so the reason is left in the shared string for last_error().
int authorize(void* why, int action, const char* arg1, const char* arg2, const char*, const char*) {
  const char* reason = refusal(action, arg1, arg2);
  if (!reason) return SQLITE_OK;
  *static_cast<std::string*>(why) = reason;
  return SQLITE_DENY;
}

// Stops the running statement once its deadline has passed. Read this often,
// the coarse clock (the same clock, a tick behind at most) is the cheap one.
int past_deadline(void* deadline) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  const auto coarse = std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                                             std::chrono::nanoseconds(now.tv_nsec));
  // A result other than 0 makes the running step end with SQLITE_INTERRUPT. Because the coarse
  // clock never runs ahead, the finer check of the same deadline in run() agrees when this one
  // fires. Deadline::max() is never passed, which means no limit.
  return coarse > *static_cast<std::chrono::steady_clock::time_point*>(deadline) ? 1 : 0;
}

// Whether anything after a statement's end is another statement (or text
// that is not one), rather than white space, semicolons and comments.
bool holds_another_statement(sqlite3* db, const char* cursor, const char* end) {
  // Compiles the rest piece by piece without running it. An empty piece gives success and no
  // statement, so the search goes on; text that fails to compile counts as another statement.
  while (cursor < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db, cursor, static_cast<int>(end - cursor), &raw, &tail);
    StatementHandle stmt(raw);
    if (prepared != SQLITE_OK || stmt) return true;
    // No progress would repeat the same piece for ever, so it is reported as more text.
    if (tail <= cursor) return true;
    cursor = tail;
  }
  return false;
}

// Every connection: no pointer-handing tokenizer function, no extensions, and
// functions with side effects never run from the schema.
void harden(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

}  // namespace

// SQLite holds one busy handler per connection. A later sqlite3_busy_timeout() on this handle
// would replace on_busy and leave ran_out unset, so change limit_ms instead.
Connection::Connection(SqliteHandle db) : db_(std::move(db)) {
  busy_->limit_ms = kBusyTimeoutMs;
  sqlite3_busy_handler(db_.get(), &Connection::on_busy, busy_.get());
}

int Connection::on_busy(void* data, int count) {
  auto& wait = *static_cast<BusyWait*>(data);
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count();
  // SQLite counts the earlier calls for the same lock, so 0 marks a new wait and restarts the
  // clock. Elapsed time is measured rather than naps added up, as a nap may last longer than
  // asked.
  if (count == 0) wait.started_ms = now;
  if (now - wait.started_ms >= wait.limit_ms) {
    // Tells run() that the wait itself gave out; returning 0 makes SQLite give up with
    // SQLITE_BUSY, 1 makes it try again.
    wait.ran_out = true;
    return 0;
  }
  // The first four naps are 2 ms, for locks that are soon released, later ones 10 ms. A limit of
  // 150 ms thus allows about 8 ms of short naps and some fifteen longer ones.
  sqlite3_sleep(count < 4 ? 2 : 10);
  return 1;
}

void Connection::guard(std::chrono::milliseconds statement_bound) {
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_set_authorizer(db_.get(), authorize, refusal_.get());
  // A bound above zero is also what marks the connection as guarded for run() and last_error(), so
  // zero must not be passed.
  statement_bound_ = statement_bound;
  sqlite3_limit(db_.get(), SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_hard_heap_limit64(kHeapBound);
  sqlite3_progress_handler(db_.get(), kStepsBetweenClockReads, past_deadline, deadline_.get());
  busy_->guarded = true;
  busy_->brief = true;
}

// Reads the error of the latest SQLite call on this handle, so it has to be called before any
// other call replaces it.
std::string Connection::last_error() const {
  if (!db_) return "database is closed";
  std::string message = sqlite3_errmsg(db_.get());
  const int code = sqlite3_errcode(db_.get());
  if (code == SQLITE_AUTH && !refusal_->empty() &&
      (message == "not authorized" || message == "authorization denied")) {
    message += ": " + *refusal_;
  } else if (code == SQLITE_TOOBIG && statement_bound_.count() > 0) {
    message += ": a value holds at most " + std::to_string(kMaxValueBytes >> 20) + " MiB";
  } else if (code == SQLITE_NOMEM && statement_bound_.count() > 0) {
    message += ": a statement may take at most " + std::to_string(kHeapBound >> 20) + " MiB";
  }
  return message;
}

Result<Connection> Connection::open(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) {
    ec = platform::create_private_dirs(file.parent_path());
    if (ec) return Error{"failed to create " + file.parent_path().string() + ": " + ec.message()};
  }
  // An empty file holds no database yet and counts as new. For a missing file the first test
  // decides, and its size is never asked.
  const bool fresh = !fs::exists(file, ec) || fs::file_size(file, ec) == 0;
  // SQLite gives its log and index the file's own mode: this user's alone.
  if (!fs::exists(file, ec)) {
    // O_EXCL creates the file or fails, so a file that another program made since the check is
    // left alone and SQLite opens that one.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);  // a failure is SQLite's to report, in its words
  }
  for (const char* suffix : {"", "-wal", "-shm"}) platform::make_file_private(file.string() + suffix);

  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Owned before the code is checked, because SQLite usually hands out a handle even when opening
  // fails, and it must be closed. Its message has to be read while the handle lives; without a
  // handle only the code's general text is left.
  SqliteHandle handle(raw);
  if (rc != SQLITE_OK) {
    return Error{"failed to open " + file.string() + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))};
  }
  harden(raw);
  Connection conn(std::move(handle));
  // Outside any transaction: SQLite refuses to enter WAL mode inside one.
  if (fresh) {
    // When the switch is not possible SQLite may answer with the mode still in force instead of an
    // error, so the returned row is compared with "wal".
    auto mode = conn.run("PRAGMA journal_mode=WAL;");
    if (!mode) return mode.error();
    const auto& rows = mode.value().rows;
    const std::string got = rows.empty() ? "" : rows[0].begin()->get<std::string>();
    if (got != "wal") return Error{"failed to open " + file.string() + ": journal mode is " + got + ", not wal"};
  }
  // The setting belongs to the connection and is not stored in the file, so each opening repeats
  // it.
  auto fk = conn.run("PRAGMA foreign_keys=ON;");
  if (!fk) return fk.error();
  return Result<Connection>(std::move(conn));
}

// No journal switch here, since an in-memory database cannot use a write-ahead log. Its content is
// gone when the connection closes.
Result<Connection> Connection::open_in_memory() {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  SqliteHandle handle(raw);
  if (rc != SQLITE_OK) return Error{raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
  harden(raw);
  Connection conn(std::move(handle));
  auto fk = conn.run("PRAGMA foreign_keys=ON;");
  if (!fk) return fk.error();
  return Result<Connection>(std::move(conn));
}

// Each statement is prepared only after the one before it has run, so a text may create a table
// and then insert into it. An error can therefore come up halfway, which is why several statements
// share a savepoint.
Result<RunOutcome> Connection::run(const std::string& sql, const json& values, std::size_t max_rows_bytes) {
  sqlite3* db = db_.get();
  if (!db) return Error{"database is closed"};
  if (!values.is_array()) return Error{"values must be an array"};
  // SQLite reads a NUL as the end of the text, and would find no statement there for ever.
  if (const auto nul = sql.find('\0'); nul != std::string::npos) {
    return Error{"the statement text holds a NUL character (at byte " + std::to_string(nul) + ")"};
  }
  const std::size_t n = values.size();
  std::size_t rows_bytes = 0;

  bool in_savepoint = false;
  // Takes the message first: the rollback would overwrite SQLite's.
  const auto fail = [&](std::string message) -> Result<RunOutcome> {
    if (in_savepoint) {
      // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE then ends it, and
      // with it the transaction it started.
      sqlite3_exec(db, "ROLLBACK TO aul_run; RELEASE aul_run;", nullptr, nullptr, nullptr);
    }
    return Error{std::move(message)};
  };

  // A guarded statement gets its bound from here; the deadline is lifted on every way out.
  const bool guarded = statement_bound_.count() > 0;
  struct DeadlineScope {
    Deadline& deadline;
    ~DeadlineScope() { deadline = Deadline::max(); }
  } deadline_scope{*deadline_};
  // One deadline covers the whole call, binding and reading of rows included.
  if (guarded) *deadline_ = std::chrono::steady_clock::now() + statement_bound_;

  RunOutcome out;
  // A set, so a parameter used twice counts once.
  std::set<long> used;
  bool single = false;
  bool first = true;
  const auto changes_before = sqlite3_total_changes64(db);
  const char* cursor = sql.data();
  const char* const end = sql.data() + sql.size();

  while (cursor < end) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    refusal_->clear();
    const int prepared = sqlite3_prepare_v2(db, cursor, static_cast<int>(end - cursor), &raw, &tail);
    StatementHandle stmt(raw);
    if (prepared != SQLITE_OK) return fail(last_error());
    // Without this test a piece that yields neither a statement nor progress would loop for ever.
    if (!stmt && tail <= cursor) return fail("the statement text could not be read past byte " +
                                             std::to_string(cursor - sql.data()));
    cursor = tail;
    if (!stmt) continue;  // only white space or a comment
    if (!read_only_reason_.empty() && !sqlite3_stmt_readonly(stmt.get())) return fail(read_only_reason_);

    // Settled once, before the first real statement runs, so that the savepoint encloses all of
    // them.
    if (first) {
      first = false;
      if (guarded && holds_another_statement(db, cursor, end)) {
        return fail("several statements in one call: send one statement per call");
      }
      single = guarded || !more_follows(cursor, end);
      // Autocommit is off inside a transaction the caller opened. No savepoint is made there, and
      // what ran before a failure stays for the caller to commit or roll back.
      if (!single && sqlite3_get_autocommit(db)) {
        if (sqlite3_exec(db, "SAVEPOINT aul_run;", nullptr, nullptr, nullptr) != SQLITE_OK) {
          return fail(sqlite3_errmsg(db));
        }
        in_savepoint = true;
      }
    }

    const int count = sqlite3_bind_parameter_count(stmt.get());
    // SQLite's index and the number in the name may differ: in "SELECT $2, $1" index 1 is named
    // "$2" and takes values[1].
    for (int i = 1; i <= count; ++i) {
      const char* name = sqlite3_bind_parameter_name(stmt.get(), i);
      const long k = dollar_index(name);
      if (k == 0) {
        return fail("unsupported parameter " + std::string(name ? name : "?" + std::to_string(i)) +
                    ": use $1, $2, ...");
      }
      // Checked before values[k - 1] is read, so the index stays within the array.
      if (static_cast<std::size_t>(k) > n) {
        return fail("wrong parameter count: the statement uses $" + std::to_string(k) + " but " + count_text(n) +
                    (n == 1 ? " was" : " were") + " given");
      }
      if (bind_value(stmt.get(), i, values[static_cast<std::size_t>(k - 1)]) != SQLITE_OK) {
        return fail(sqlite3_errmsg(db));
      }
      used.insert(k);
    }
    // No number exceeds n, so equal counts mean every value is used: $1 and $3 with three values
    // give 2, not 3. A single statement is checked before it runs; several can be judged only
    // after the last, where a failure rolls them back.
    if (single && used.size() != n) {
      return fail("wrong parameter count: " + count_text(n) + " given but the statement uses " +
                  std::to_string(used.size()));
    }

    const bool writes = !sqlite3_stmt_readonly(stmt.get());
    // Only writes take the short wait; a read keeps the full 2000 ms.
    busy_->limit_ms = writes && busy_->brief ? kBusyGlanceMs : kBusyTimeoutMs;
    busy_->ran_out = false;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      // Measured before the row is built, so a row that is too large is never copied. The total
      // runs over all statements of the text.
      rows_bytes += row_text_bytes(stmt.get());
      if (rows_bytes > max_rows_bytes) return fail(platform::answer_too_large(rows_bytes));
      out.rows.push_back(read_row(stmt.get()));
    }
    // A write that succeeds ends the short waits. A failed one keeps the state, unless its wait
    // ran out, which starts them again; a constraint error alone changes nothing.
    if (writes && busy_->guarded) busy_->brief = rc != SQLITE_DONE && (busy_->brief || busy_->ran_out);
    // The deadline is compared again because sqlite3_interrupt() gives the same code. A bound of
    // 10000 prints "10 s", one of 1500 prints "1500 ms".
    if (rc == SQLITE_INTERRUPT && guarded && std::chrono::steady_clock::now() > *deadline_) {
      const auto ms = statement_bound_.count();
      return fail("interrupted: the statement ran longer than " +
                  (ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms"));
    }
    if (rc != SQLITE_DONE) return fail(last_error());
  }

  if (!single && used.size() != n) {
    return fail("wrong parameter count: " + count_text(n) + " given but the statements use " +
                std::to_string(used.size()));
  }
  // Releasing the outermost savepoint is the commit, so it can still fail, on a deferred foreign
  // key for example; in_savepoint is still set and fail() undoes everything.
  if (in_savepoint && sqlite3_exec(db, "RELEASE aul_run;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return fail(sqlite3_errmsg(db));
  }
  // The counter runs for the connection's whole life, so 10 before and 13 after means 3. It
  // includes rows changed by triggers and foreign key actions.
  out.rows_affected = sqlite3_total_changes64(db) - changes_before;
  // Kept per connection: a text that inserts nothing reports the id of an earlier insert.
  out.last_insert_id = sqlite3_last_insert_rowid(db);
  return out;
}

Status checkpoint_journal(const fs::path& file) {
  sqlite3* raw = nullptr;
  // Opened without SQLITE_OPEN_CREATE, so a missing file is an error and no empty database appears
  // in its place.
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) return Error{raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
  harden(raw);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // The log is only opened (and recovered) by a first read.
  if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return Error{sqlite3_errmsg(raw)};
  }
  int log_frames = 0;
  int moved_frames = 0;
  if (sqlite3_wal_checkpoint_v2(raw, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log_frames, &moved_frames) != SQLITE_OK) {
    return Error{sqlite3_errmsg(raw)};
  }
  // The close is what lets SQLite remove the emptied log and the index.
  db.reset();
  return ok_status();
}

Status Connection::keep_read_only(std::string reason) {
  auto set = run("PRAGMA query_only=1;");
  if (!set) return set.error();
  read_only_reason_ = std::move(reason);
  return ok_status();
}

Status Connection::close() {
  if (!db_) return ok_status();
  Status folded = ok_status();
  // The message is copied before the reset, as it lives in the connection. A second close() finds
  // no handle and succeeds, and run() answers "database is closed" from then on.
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    folded = Error{sqlite3_errmsg(db_.get())};
  }
  db_.reset();
  return folded;
}

Result<std::string> journal_mode(Connection& db) {
  auto mode = db.run("PRAGMA journal_mode;");
  if (!mode) return mode.error();
  const auto& rows = mode.value().rows;
  if (rows.empty() || !rows[0].begin()->is_string()) return Error{"journal mode unknown"};
  return rows[0].begin()->get<std::string>();
}

}  // namespace aul::database
