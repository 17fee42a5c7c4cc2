/*
 * Turns named calls with JSON arguments into work on one SQLite connection and answers each
 * through its Reply. invoke only checks the command name and posts a task; the queue's single
 * thread then runs handle, which passes the call to load, close or run and resolves or rejects
 * with the result. The connection exists from a successful load to the next close or shutdown, and
 * execute and select are refused outside that span. Since the queue's tasks alone use it, it has
 * no lock of its own.
 */
#include "database/sql_plugin.hpp"

#include <condition_variable>
#include <deque>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "database/connection.hpp"
#include "database/migrate.hpp"

namespace aul::database {

namespace {

using nlohmann::json;

// One thread that runs its tasks one at a time, in the order posted. The
// destructor runs what is already queued, then joins.
class SerialQueue {
 public:
  SerialQueue() : thread_([this] { work(); }) {}
  ~SerialQueue() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Set under the mutex, so the worker can't miss it between testing the wait condition and
      // going to sleep.
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  void post(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

 private:
  void work() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        // Leaves only when nothing is queued, so tasks posted before the stop still run: with
        // three waiting, the loop goes round three more times and then returns.
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      // Runs with the mutex released, so a long task doesn't hold up post. An exception that left
      // this thread would end the process, which is why invoke wraps handle in a try block.
      task();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts after the members it uses
};

const char* json_type_name(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    // Signed, unsigned and floating-point numbers all end up here.
    default: return "a number";
  }
}

Error arg_error(const std::string& command, const std::string& key, const std::string& reason) {
  return Error{"invalid args `" + key + "` for command `" + command + "`: " + reason};
}

Result<std::string> text_arg(const std::string& command, const json& args, const std::string& key) {
  // find is used only on an object; for any other JSON value the end iterator stands in, so it
  // reads as a missing key.
  const auto it = args.is_object() ? args.find(key) : args.end();
  if (it == args.end()) return arg_error(command, key, "command " + command + " missing required key " + key);
  if (!it->is_string()) return arg_error(command, key, std::string("expected a string, got ") + json_type_name(*it));
  return it->get<std::string>();
}

Result<json> values_arg(const std::string& command, const json& args) {
  const auto it = args.is_object() ? args.find("values") : args.end();
  if (it == args.end() || it->is_null()) return json::array();
  if (!it->is_array()) return arg_error(command, "values", std::string("expected an array, got ") + json_type_name(*it));
  return *it;
}

template <class J>
std::string to_text(const J& value) {
  // The replace handler turns bytes that aren't valid UTF-8 into U+FFFD. The default handler would
  // throw, and the caller would get a rejection instead of its rows.
  return value.dump(-1, ' ', false, J::error_handler_t::replace);
}

class SqlPlugin : public Plugin {
 public:
  SqlPlugin(MigrationList migrations, std::shared_ptr<const commands::AppHandle> app,
            std::chrono::milliseconds statement_bound)
      : migrations_(std::move(migrations)), app_(std::move(app)), statement_bound_(statement_bound) {}

  std::string name() const override { return "sql"; }

  bool invoke(const std::string& command, const json& args, std::shared_ptr<platform::Reply> reply) override {
    // An unknown command is turned down before anything is queued, and its reply is left
    // untouched.
    if (command != "load" && command != "execute" && command != "select" && command != "close") return false;
    // The task runs after invoke has returned, so it keeps copies of the command, the arguments
    // and the reply pointer. this stays valid because queue_ is destroyed, and its thread joined,
    // before the other members.
    queue_.post([this, command, args, reply] {
      try {
        handle(command, args, *reply);
      } catch (const std::exception& e) {
        reply->reject("sql " + command + ": " + e.what());
      }
    });
    return true;
  }

  void shutdown() override {
    // After the calls already queued; a statement still running is not waited for long.
    auto closed = std::make_shared<std::promise<void>>();
    // The promise is shared with the task because the wait below may give up after five seconds,
    // and the task may still set it later.
    auto done = closed->get_future();
    queue_.post([this, closed] {
      close_connection();
      closed->set_value();
    });
    done.wait_for(std::chrono::seconds(5));
  }

 private:
  void close_connection() {
    if (!conn_) return;
    // A failed close is only logged. The connection is dropped either way, so the next load opens
    // the file afresh.
    if (auto s = conn_->close(); !s) std::fprintf(stderr, "[sql] closing: %s\n", s.error().message.c_str());
    conn_.reset();
  }

  // Runs on the queue only.
  void handle(const std::string& command, const json& args, platform::Reply& reply) {
    const auto answer = [&reply](Result<std::string> r) {
      if (r) {
        reply.resolve_json(std::move(r.value()));
      } else {
        reply.reject(r.error().message);
      }
    };
    if (command == "load") return answer(load(args));
    if (command == "close") return answer(close(args));
    answer(run(command, args));
  }

  Status known(const std::string& db) const {
    // Only an exact match passes, so the file name that load derives can come from the migration
    // list alone.
    if (db != migrations_.database_url) return Error{"unknown database: " + db};
    return ok_status();
  }

  Result<std::string> load(const json& args) {
    auto db = text_arg("load", args, "db");
    if (!db) return db.error();
    if (auto s = known(db.value()); !s) return s.error();
    if (!conn_) {
      auto dir = app_->app_data_dir();
      if (!dir) return Error{"failed to resolve app data dir: " + dir.error().message};
      static const std::string kScheme = "sqlite:";
      // Cuts the scheme off to get the file name: "sqlite:aulavera.db" loses 7 characters and
      // leaves "aulavera.db". A URL without the scheme is used whole.
      const auto file = dir.value() / db.value().substr(db.value().rfind(kScheme, 0) == 0 ? kScheme.size() : 0);
      auto opened = Connection::open(file);
      if (!opened) return opened.error();
      // A file from a later version of the program: its rows stay readable,
      // and nothing is written that its schema might not take.
      const auto newest = newest_recorded_version(opened.value());
      std::int64_t known = 0;
      for (const auto& m : migrations_.migrations) known = std::max<std::int64_t>(known, m.version);
      // A file that records 2 against a list ending at 1 is kept for reading; an equal or lower
      // number goes to apply_migrations. So does a failed read of the newest version, and
      // apply_migrations then reads the table again itself.
      if (newest && newest.value() > known) {
        auto kept = opened.value().keep_read_only(
            "database written by a newer version of Aulavera (schema " + std::to_string(newest.value()) +
            "; this one knows " + std::to_string(known) + "): open for reading only");
        if (!kept) return kept.error();
      } else if (auto migrated = apply_migrations(opened.value(), migrations_); !migrated) {
        return migrated.error();
      }
      // The schema is in place: from here on only the page's statements run.
      opened.value().guard(statement_bound_);
      // Stored only after every step above succeeded, so a failed load leaves conn_ empty and the
      // next load starts over.
      conn_.emplace(std::move(opened.value()));
    }
    return to_text(json(db.value()));
  }

  Result<std::string> close(const json& args) {
    const auto it = args.is_object() ? args.find("db") : args.end();
    if (it != args.end() && !it->is_null()) {
      if (!it->is_string()) return arg_error("close", "db", std::string("expected a string or null, got ") + json_type_name(*it));
      if (auto s = known(it->get<std::string>()); !s) return s.error();
    }
    // With nothing open this does nothing, so a second close also answers true.
    close_connection();
    return std::string("true");
  }

  Result<std::string> run(const std::string& command, const json& args) {
    auto db = text_arg(command, args, "db");
    if (!db) return db.error();
    auto query = text_arg(command, args, "query");
    if (!query) return query.error();
    auto values = values_arg(command, args);
    if (!values) return values.error();
    if (auto s = known(db.value()); !s) return s.error();
    if (!conn_) return Error{"database not loaded: " + db.value()};

    // execute answers with two numbers whatever the statement does, so only select passes the
    // answer limit.
    auto ran = conn_->run(query.value(), values.value(), command == "select" ? platform::kMaxAnswerBytes : SIZE_MAX);
    if (!ran) return ran.error();
    if (command == "select") return to_text(ran.value().rows);
    return to_text(json::array({ran.value().rows_affected, ran.value().last_insert_id}));
  }

  const MigrationList migrations_;
  const std::shared_ptr<const commands::AppHandle> app_;
  const std::chrono::milliseconds statement_bound_;
  std::optional<Connection> conn_;  // touched only on the queue
  SerialQueue queue_;               // last: joined before the connection closes
};

}  // namespace

std::shared_ptr<Plugin> make_sql_plugin(MigrationList migrations, std::shared_ptr<const commands::AppHandle> app,
                                        std::chrono::milliseconds statement_bound) {
  return std::make_shared<SqlPlugin>(std::move(migrations), std::move(app), statement_bound);
}

}  // namespace aul::database
