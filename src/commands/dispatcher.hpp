#pragma once
// The program's own commands: a table of names, argument rules and handlers.
// The bridge hands every call that is not a plug-in call to dispatch().
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "lib/result.hpp"
#include "platform/platform.hpp"
#include "platform/worker_pool.hpp"

namespace aul::commands {

// What commands may ask of the application. Commands resolve the data
// directory on every call; nothing is cached between calls.
class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual Result<std::filesystem::path> app_data_dir() const = 0;
};

struct CommandContext {
  std::shared_ptr<const AppHandle> app;
  platform::WorkerPool* pool = nullptr;
};

enum class ArgType { Text, OptionalText, Boolean, Channel };

struct ArgSpec {
  std::string key;
  ArgType type;
};

// Arguments that passed their rules. Accessors assume the key was declared.
class Args {
 public:
  const std::string& text(const std::string& key) const { return texts_.at(key); }
  std::optional<std::string> optional_text(const std::string& key) const;
  bool boolean(const std::string& key) const { return booleans_.at(key); }
  std::shared_ptr<platform::Channel> channel(const std::string& key) const { return channels_.at(key); }

 private:
  friend Result<Args> read_args(const std::string&, const std::vector<ArgSpec>&, const nlohmann::json&,
                                const platform::ChannelOpener&);
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::optional<std::string>> optional_texts_;
  std::map<std::string, bool> booleans_;
  std::map<std::string, std::shared_ptr<platform::Channel>> channels_;
};

// Reads the declared keys in order; the first failing key rejects the call.
// Keys that are not declared are ignored.
Result<Args> read_args(const std::string& command, const std::vector<ArgSpec>& specs,
                       const nlohmann::json& args, const platform::ChannelOpener& open_channel);

// A command's value: JSON, or raw bytes that reach the page as a byte buffer.
using Output = std::variant<nlohmann::json, platform::Bytes>;
using CommandResult = Result<Output>;
using Completion = std::function<void(CommandResult)>;

using SyncHandler = std::function<CommandResult(const Args&, const CommandContext&)>;
// Runs on the worker pool; calls done exactly once, from any thread, possibly later.
using AsyncHandler = std::function<void(const Args&, const CommandContext&, Completion done)>;

struct Command {
  std::string name;
  std::vector<ArgSpec> args;
  SyncHandler sync;    // set for synchronous commands (run on the main thread)
  AsyncHandler async;  // set for asynchronous commands
};

// Writes a result to the page: JSON resolves, bytes resolve as a buffer,
// an error rejects with exactly its message.
void send_result(platform::Reply& reply, CommandResult result);

class CommandDispatcher {
 public:
  explicit CommandDispatcher(CommandContext context) : context_(std::move(context)) {}

  void add(Command command);
  // False when no command has exactly this name; the caller rejects the call.
  bool dispatch(const platform::Invocation& call) const;

 private:
  CommandContext context_;
  std::map<std::string, std::shared_ptr<const Command>> commands_;
};

}  // namespace aul::commands
