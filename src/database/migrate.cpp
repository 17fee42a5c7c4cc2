/*
 * Brings one open SQLite connection up to a list of numbered scripts and keeps a row for each
 * script that ran. apply_migrations compares the recorded versions with the list first and returns
 * early when they match; otherwise it reads them again inside an immediate transaction, runs the
 * missing scripts in version order and writes their rows just before the commit. The
 * version-to-checksum map from recorded_versions drives both passes and newest_recorded_version.
 * An early return after BEGIN leaves it to the Transaction object to roll back.
 */
#include "database/migrate.hpp"

#include <algorithm>
#include <chrono>
#include <map>

#include <glib.h>

namespace aul::database {

namespace {

// Rolls back unless committed; a destructor that never throws.
class Transaction {
 public:
  explicit Transaction(Connection& db) : db_(db) {}
  ~Transaction() {
    // begun_ is set only after BEGIN succeeded, so a failed begin sends no ROLLBACK that could end
    // a transaction this object didn't open. A failed COMMIT leaves committed_ false, so the
    // rollback still runs.
    if (begun_ && !committed_) sqlite3_exec(db_.raw(), "ROLLBACK;", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  Status begin() {
    // IMMEDIATE takes the write lock at the start, so no other connection can write between the
    // second read of the recorded versions and the inserts.
    auto r = db_.run("BEGIN IMMEDIATE;");
    if (!r) return r.error();
    begun_ = true;
    return ok_status();
  }
  Status commit() {
    auto r = db_.run("COMMIT;");
    if (!r) return r.error();
    committed_ = true;
    return ok_status();
  }

 private:
  Connection& db_;
  bool begun_ = false;
  bool committed_ = false;
};

std::int64_t now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::string script_checksum(const std::string& sql) {
  // Passing the size makes the digest cover the whole string, embedded NULs included. GLib
  // allocates the result, so it is copied and then released with g_free.
  gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(sql.data()), sql.size());
  std::string out(hex ? hex : "");
  g_free(hex);
  return out;
}

namespace {

// Recorded versions and their checksums; empty when nothing was recorded yet.
Result<std::map<std::int64_t, std::string>> recorded_versions(Connection& db) {
  const std::string table = kMigrationTable;
  // Asks sqlite_master first, because selecting from a missing table is an error, while a fresh
  // file has to give an empty map.
  auto exists = db.run("SELECT count(*) AS n FROM sqlite_master WHERE type = 'table' AND name = $1",
                       nlohmann::json::array({table}));
  if (!exists) return exists.error();
  std::map<std::int64_t, std::string> applied;
  if (exists.value().rows[0]["n"] != 0) {
    auto rows = db.run("SELECT version, checksum FROM " + table + " WHERE success = 1;");
    if (!rows) return rows.error();
    for (const auto& row : rows.value().rows) {
      // The type is tested first because get<std::string>() throws on a value that isn't a string.
      applied[row["version"].get<std::int64_t>()] = row["checksum"].is_string() ? row["checksum"].get<std::string>() : "";
    }
  }
  return applied;
}

}  // namespace

Result<std::int64_t> newest_recorded_version(Connection& db) {
  auto applied = recorded_versions(db);
  if (!applied) return applied.error();
  // std::map is ordered by key, so the last entry has the highest version: 1 and 3 recorded give
  // 3, even without a 2.
  return applied.value().empty() ? 0 : applied.value().rbegin()->first;
}

Status apply_migrations(Connection& db, const MigrationList& list) {
  const std::string table = kMigrationTable;
  // Read first, outside any transaction: a file already up to date needs no
  // write lock, so one that another program holds can still be read.
  if (auto before = recorded_versions(db)) {
    bool current = true;
    for (const auto& m : list.migrations) {
      const auto found = before.value().find(m.version);
      // One missing or different version turns current false for good. Recorded versions that the
      // list doesn't have are not looked at.
      current = current && found != before.value().end() && found->second == script_checksum(m.sql);
    }
    if (current) return ok_status();
  }
  // Also reached when the first read failed; the read inside the transaction then decides.
  Transaction tx(db);
  if (auto s = tx.begin(); !s) return s;

  // Only reads until a script runs: SQLite checks a journal-mode change
  // against the transaction only while nothing has been written, so a file
  // in another mode makes the script's first statement fail, as it should.
  auto recorded = recorded_versions(db);
  if (!recorded) return recorded.error();
  const auto& applied = recorded.value();

  std::vector<const Migration*> ordered;
  for (const auto& m : list.migrations) ordered.push_back(&m);
  // Sorts pointers, so the caller's list keeps its order. Versions must be unique: two entries
  // with the same number would both run, and the second row would then fail on the primary key and
  // undo everything.
  std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->version < b->version; });

  struct Done {
    const Migration* migration;
    std::string checksum;
    std::int64_t nanoseconds;
  };
  std::vector<Done> done;
  for (const Migration* m : ordered) {
    const std::string label = "migration " + std::to_string(m->version) + " (" + m->description + ")";
    const std::string checksum = script_checksum(m->sql);
    auto found = applied.find(m->version);
    if (found != applied.end()) {
      // Returning here also undoes any lower version that ran earlier in this loop.
      if (found->second != checksum) return Error{label + ": was applied with a different script"};
      continue;
    }
    const auto started = std::chrono::steady_clock::now();
    auto ran = db.run(m->sql);
    if (!ran) return Error{label + ": " + ran.error().message};
    done.push_back({m, checksum,
                    std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started)
                        .count()});
  }
  if (done.empty()) return ok_status();  // the transaction rolls back having written nothing

  // installed_on: ms since the epoch; execution_time: nanoseconds.
  auto created = db.run("CREATE TABLE IF NOT EXISTS " + table +
                        " (\n"
                        "  version INTEGER PRIMARY KEY,\n"
                        "  description TEXT NOT NULL,\n"
                        "  installed_on INTEGER NOT NULL,\n"
                        "  success INTEGER NOT NULL,\n"
                        "  checksum TEXT NOT NULL,\n"
                        "  execution_time INTEGER NOT NULL\n"
                        ");");
  if (!created) return created.error();
  // The rows share the scripts' transaction, so a version is recorded exactly when its changes are
  // committed.
  for (const auto& d : done) {
    auto recorded = db.run("INSERT INTO " + table +
                               " (version, description, installed_on, success, checksum, execution_time)"
                               " VALUES ($1, $2, $3, $4, $5, $6);",
                           nlohmann::json::array({d.migration->version, d.migration->description, now_ms(), true,
                                                  d.checksum, d.nanoseconds}));
    if (!recorded) return recorded.error();
  }
  return tx.commit();
}

}  // namespace aul::database
