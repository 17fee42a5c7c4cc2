/*
 * Reads, writes and removes secrets through libsecret and offers this as three commands. Each
 * plain operation makes one blocking libsecret call while a watchdog thread stands ready to cancel
 * it at the time-out, and turns a GError into an Error. The commands share an in-memory map that
 * goes ahead of the store: reading looks there first, writing fills it only when the store fails,
 * and deleting empties it before asking the store.
 */
#include "commands/secret_commands.hpp"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string.h>
#include <thread>

#include <libsecret/secret.h>

namespace aul::commands {

namespace {

// One static value, so the pointer stays valid for the whole program. The null name ends the
// attribute list. With SECRET_SCHEMA_NONE the schema name takes part in matching, so items under
// another schema name are not found.
const SecretSchema* schema() {
  static const SecretSchema value = {
      kSecretSchemaName,
      SECRET_SCHEMA_NONE,
      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &value;
}

// unique_ptr does not call its deleter for null, so these deleters need no check of their own.
struct ErrorFree {
  void operator()(GError* e) const { g_error_free(e); }
};
struct SecretFree {
  // Wipes the text before freeing it.
  void operator()(gchar* s) const { secret_password_free(s); }
};
struct ObjectUnref {
  void operator()(gpointer o) const { g_object_unref(o); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using SecretPtr = std::unique_ptr<gchar, SecretFree>;
using CancellablePtr = std::unique_ptr<GCancellable, ObjectUnref>;

// Cancels the store call when it outlives its time-out; joined on scope exit.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::milliseconds timeout) : cancellable_(g_cancellable_new()) {
    GCancellable* c = cancellable_.get();
    // Started in the constructor body, when every member the thread uses has been initialised.
    thread_ = std::thread([this, timeout, c] {
      std::unique_lock<std::mutex> lock(mutex_);
      // False only if the time ran out with done_ still unset. The predicate also covers a call
      // that finished before this thread began to wait, when the notification would have been
      // missed.
      if (!done_cv_.wait_for(lock, timeout, [this] { return done_; })) {
        // Set before cancelling, so a call that fails because of the cancellation finds expired()
        // true.
        expired_ = true;
        g_cancellable_cancel(c);
      }
    });
  }
  ~Watchdog() {
    {
      // The inner scope releases the mutex before join(); the thread needs it to wake up, so
      // joining while holding it would deadlock.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  GCancellable* cancellable() const { return cancellable_.get(); }
  bool expired() {
    std::lock_guard<std::mutex> lock(mutex_);
    return expired_;
  }

 private:
  CancellablePtr cancellable_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  bool expired_ = false;
  std::thread thread_;
};

// Takes ownership of `raw`, which may be null. The time-out is checked first, since the error of a
// cancelled call would not tell how long it waited. Whole seconds are shown: 15000 ms gives "15
// s".
Error store_error(GError* raw, Watchdog& watchdog, std::chrono::milliseconds timeout) {
  ErrorPtr error(raw);
  if (watchdog.expired()) {
    return Error{"secret store: no answer after " + std::to_string(timeout.count() / 1000) + " s"};
  }
  return Error{std::string("secret store: ") + (error && error->message ? error->message : "unknown failure")};
}

Error empty_key() { return Error{"secret store: empty key"}; }

void wipe(std::string& text) {
  // Unlike memset, explicit_bzero is not optimised away when the text is not read again.
  if (!text.empty()) explicit_bzero(text.data(), text.size());
}

}  // namespace

// Only ever in this process's memory: a secret the store could not take is
// kept here until the program ends, so a page loaded again after its web
// process died finds the sign-in it made. Nothing here reaches the disk.
class HeldSecrets {
 public:
  HeldSecrets() = default;
  HeldSecrets(const HeldSecrets&) = delete;
  HeldSecrets& operator=(const HeldSecrets&) = delete;
  ~HeldSecrets() {
    for (auto& [key, value] : values_) wipe(value);
  }

  // Returns a copy, so the caller holds nothing that a later hold() or drop() could invalidate.
  std::optional<std::string> find(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  void hold(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace leaves an existing entry as it is, so without this a second write would keep the old
    // value.
    erase(key);
    values_.emplace(key, value);
  }

  void drop(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    erase(key);
  }

 private:
  // The old text is wiped before its memory is given back.
  void erase(const std::string& key) {
    // The caller must already hold mutex_; it is not recursive, so locking here would deadlock.
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    wipe(it->second);
    values_.erase(it);
  }

  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

Result<std::optional<std::string>> secret_lookup(const std::string& key, std::chrono::milliseconds timeout) {
  if (key.empty()) return empty_key();
  Watchdog watchdog(timeout);
  GError* error = nullptr;
  SecretPtr value(secret_password_lookup_sync(schema(), watchdog.cancellable(), &error, "key", key.c_str(), nullptr));
  // `error` is tested before the value, because a null value alone only means that the key has no
  // item.
  if (error) return store_error(error, watchdog, timeout);
  if (!value) return std::optional<std::string>{};
  return std::optional<std::string>{std::string(value.get())};
}

Status secret_store(const std::string& key, const std::string& value, std::chrono::milliseconds timeout) {
  if (key.empty()) return empty_key();
  Watchdog watchdog(timeout);
  GError* error = nullptr;
  const std::string label = "Aulavera: " + key;
  // Items are found by the "key" attribute, not the label, so storing the same key again replaces
  // its item. The final nullptr ends the attribute list.
  const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                                     watchdog.cancellable(), &error, "key", key.c_str(), nullptr);
  if (error || !stored) return store_error(error, watchdog, timeout);
  return ok_status();
}

Status secret_clear(const std::string& key, std::chrono::milliseconds timeout) {
  if (key.empty()) return empty_key();
  Watchdog watchdog(timeout);
  GError* error = nullptr;
  // False without an error means there was nothing to remove.
  secret_password_clear_sync(schema(), watchdog.cancellable(), &error, "key", key.c_str(), nullptr);
  if (error) return store_error(error, watchdog, timeout);
  return ok_status();
}

void add_secret_commands(CommandDispatcher& dispatcher) {
  // A secret held here is the last one written (the store failed to take it),
  // so it wins over the store's; a write the store takes drops it.
  auto held = std::make_shared<HeldSecrets>();

  // Asynchronous: a store call can wait on D-Bus (and on activating the service).
  dispatcher.add({"secret_get", {{"key", ArgType::Text}}, nullptr,
                  [held](const Args& args, const CommandContext&, Completion done) {
                    const auto& key = args.text("key");
                    // A held value is answered without waiting for the store.
                    if (auto kept = held->find(key)) return done(Output{nlohmann::json(*kept)});
                    auto value = secret_lookup(key);
                    if (!value) return done(value.error());
                    const auto& found = value.value();
                    // A key without an item answers null, which differs from a stored empty text.
                    done(Output{found ? nlohmann::json(*found) : nlohmann::json(nullptr)});
                  }});

  dispatcher.add({"secret_set", {{"key", ArgType::Text}, {"value", ArgType::Text}}, nullptr,
                  [held](const Args& args, const CommandContext&, Completion done) {
                    const auto& key = args.text("key");
                    // Checked before the store call, because any failure there leads to hold(),
                    // and an empty key would be reported as kept.
                    if (key.empty()) return done(empty_key());
                    auto stored = secret_store(key, args.text("value"));
                    if (stored) {
                      held->drop(key);
                      return done(Output{nlohmann::json(nullptr)});
                    }
                    // Reached on any store failure, time-outs included. The command still
                    // resolves, and "kept" tells the caller that the value will not outlive the
                    // program.
                    held->hold(key, args.text("value"));
                    done(Output{nlohmann::json{{"kept", "memory"}, {"reason", stored.error().message}}});
                  }});

  dispatcher.add({"secret_delete", {{"key", ArgType::Text}}, nullptr,
                  [held](const Args& args, const CommandContext&, Completion done) {
                    // Dropped first, so the copy in memory is gone even when the store fails and
                    // the command rejects.
                    held->drop(args.text("key"));
                    auto cleared = secret_clear(args.text("key"));
                    if (!cleared) return done(cleared.error());
                    done(Output{nlohmann::json(nullptr)});
                  }});
}

}  // namespace aul::commands
