/*
 * Checks a page call against the rules its command declares, runs the handler and turns the
 * outcome into a reply. dispatch finds the command by name and either works on the calling thread
 * or posts a task to a worker pool; both roads go through read_args first and send_result last.
 * Exceptions thrown while a handler runs become rejections. The command table has no lock, so
 * commands must be added before calls can arrive from other threads.
 */
#include "commands/dispatcher.hpp"

#include <exception>

namespace aul::commands {

namespace {

// The words fit after "got" in an error. The default case takes in integers, unsigned values and
// floats alike.
const char* json_type_name(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::binary: return "bytes";
    default: return "a number";
  }
}

// For example: invalid args `flag` for command `async_fail`: expected a boolean, got a string.
Error arg_error(const std::string& command, const std::string& key, const std::string& reason) {
  return Error{"invalid args `" + key + "` for command `" + command + "`: " + reason};
}

}  // namespace

// An undeclared key also gives nullopt here, whereas the other accessors throw through at().
std::optional<std::string> Args::optional_text(const std::string& key) const {
  auto it = optional_texts_.find(key);
  return it == optional_texts_.end() ? std::nullopt : it->second;
}

Result<Args> read_args(const std::string& command, const std::vector<ArgSpec>& specs,
                       const nlohmann::json& args, const platform::ChannelOpener& open_channel) {
  Args out;
  if (!args.is_object()) {
    // A command without arguments accepts any payload, null included. Otherwise the error names
    // the first declared key, since no key could be read.
    if (specs.empty()) return out;
    return arg_error(command, specs.front().key,
                     std::string("expected an object of arguments, got ") + json_type_name(args));
  }
  for (const auto& spec : specs) {
    auto it = args.find(spec.key);
    const bool present = it != args.end();
    // An absent optional key is let through with `it` at the end, so its case below must test
    // `present` before looking at the value.
    if (!present && spec.type != ArgType::OptionalText) {
      return arg_error(command, spec.key, "command " + command + " missing required key " + spec.key);
    }
    switch (spec.type) {
      case ArgType::Text:
        if (!it->is_string()) return arg_error(command, spec.key, std::string("expected a string, got ") + json_type_name(*it));
        out.texts_[spec.key] = it->get<std::string>();
        break;
      case ArgType::OptionalText:
        if (!present || it->is_null()) {
          out.optional_texts_[spec.key] = std::nullopt;
        } else if (it->is_string()) {
          out.optional_texts_[spec.key] = it->get<std::string>();
        } else {
          return arg_error(command, spec.key, std::string("expected a string or null, got ") + json_type_name(*it));
        }
        break;
      case ArgType::Boolean:
        if (!it->is_boolean()) return arg_error(command, spec.key, std::string("expected a boolean, got ") + json_type_name(*it));
        out.booleans_[spec.key] = it->get<bool>();
        break;
      case ArgType::Channel: {
        const auto id = it->is_object() ? it->find(platform::kChannelKey) : it->end();
        // The object test comes first, so `id` is read only when it was found inside an object. A
        // valid value looks like {"__aulChannel": 1}.
        if (!it->is_object() || id == it->end() || !id->is_number_integer()) {
          return arg_error(command, spec.key, std::string("expected a channel, got ") + json_type_name(*it));
        }
        // A call without an opener is handled like a channel that fails to open. If a later key is
        // rejected, the reference held in `out` is dropped with it.
        auto channel = open_channel ? open_channel(id->get<std::int64_t>()) : nullptr;
        if (!channel) return arg_error(command, spec.key, "the channel cannot be opened");
        out.channels_[spec.key] = std::move(channel);
        break;
      }
    }
  }
  return out;
}

void send_result(platform::Reply& reply, CommandResult result) {
  if (!result) {
    reply.reject(result.error().message);
    return;
  }
  if (auto* bytes = std::get_if<platform::Bytes>(&result.value())) {
    reply.resolve_bytes(std::move(*bytes));
  } else {
    // dump() throws on strings that are not valid UTF-8. For synchronous commands that happens
    // inside dispatch's try block and rejects the call.
    reply.resolve_json(std::get<nlohmann::json>(result.value()).dump());
  }
}

void CommandDispatcher::add(Command command) {
  // The name is copied before the command is moved from. Adding the same name again replaces the
  // entry, while tasks already posted keep the old one through their shared pointer.
  auto name = command.name;
  commands_[name] = std::make_shared<const Command>(std::move(command));
}

bool CommandDispatcher::dispatch(const platform::Invocation& call) const {
  auto found = commands_.find(call.command);  // exact, case-sensitive
  // The reply is left untouched here, so the caller can still reject it. Every later path returns
  // true, even when the call is rejected.
  if (found == commands_.end()) return false;
  auto command = found->second;
  auto reply = call.reply;

  if (command->sync) {
    auto args = read_args(command->name, command->args, call.args, call.open_channel);
    if (!args) {
      reply->reject(args.error().message);
      return true;
    }
    try {
      send_result(*reply, command->sync(args.value(), context_));
    } catch (const std::exception& e) {
      reply->reject(command->name + ": " + e.what());
    }
    return true;
  }

  // Asynchronous: the task owns the call; the dispatcher keeps no handle of it.
  auto context = context_;
  // Everything is captured by value because the task may run after dispatch has returned.
  // Arguments are read inside it, so channels are opened on the worker thread.
  auto run = [command, context, call]() {
    auto reply = call.reply;
    auto args = read_args(command->name, command->args, call.args, call.open_channel);
    if (!args) {
      reply->reject(args.error().message);
      return;
    }
    try {
      // The completion holds its own reference to the reply, so the handler may finish after this
      // task has ended. The catch covers only what is thrown before the handler returns.
      command->async(args.value(), context, [reply](CommandResult r) { send_result(*reply, std::move(r)); });
    } catch (const std::exception& e) {
      reply->reject(command->name + ": " + e.what());
    }
  };
  if (context_.pool) {
    context_.pool->post(std::move(run));
  } else {
    platform::WorkerPool::shared().post(std::move(run));
  }
  return true;
}

}  // namespace aul::commands
