/*
 * Tests the argument rules on their own through read_args, then whole calls through a dispatcher
 * with a real two-thread pool. Each dispatch test builds an invocation with call() and reads the
 * outcome from a RecordingReply as text, such as "resolve:..." or "reject:...". Waiting on the
 * reply lets the same pattern serve synchronous and asynchronous commands.
 */
#include "commands/dispatcher.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "test_support.hpp"

namespace aul::commands {
namespace {

using nlohmann::json;
using test::RecordingReply;

// Discards what is sent; these tests need a channel that opens, not its messages.
struct RecordingChannel : platform::Channel {
  void send(std::string) override {}
};

// The opener accepts any id, so a channel argument can fail here only by its shape.
platform::Invocation call(const std::string& name, json args, std::shared_ptr<RecordingReply> reply) {
  return {name, std::move(args), reply, [](std::int64_t) { return std::make_shared<RecordingChannel>(); }};
}

// error_part is compared only when ok is false; passing cases leave it empty.
struct ArgCase {
  const char* name;
  json args;
  bool ok;
  const char* error_part;  // text the rejection names
};

class ReadArgsTest : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ReadArgsTest, FollowsTheArgumentRules) {
  // The order matters: checking stops at the first failing key, so a case may leave out the keys
  // declared after the one it expects to fail.
  const std::vector<ArgSpec> specs = {{"method", ArgType::Text},
                                      {"body", ArgType::OptionalText},
                                      {"sign", ArgType::Boolean},
                                      {"onEvent", ArgType::Channel}};
  auto opener = [](std::int64_t) { return std::make_shared<RecordingChannel>(); };
  auto result = read_args("cmd", specs, GetParam().args, opener);
  EXPECT_EQ(result.ok(), GetParam().ok);
  // The error is read only for cases meant to fail, since a successful result has none to show.
  if (!GetParam().ok) {
    EXPECT_NE(result.error().message.find(GetParam().error_part), std::string::npos) << result.error().message;
  }
}

// For example, "optional_wrong_type" has neither `sign` nor `onEvent`, yet `body` is reported
// because it is declared before them. An array in place of the object is blamed on `method`, the
// first key. The final lambda makes the case names the test names, so they must be unique and
// limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadArgsTest,
    ::testing::Values(
        ArgCase{"all_present", json{{"method", "GET"}, {"body", "x"}, {"sign", true}, {"onEvent", {{"__aulChannel", 1}}}}, true, ""},
        ArgCase{"optional_absent_or_null", json{{"method", "GET"}, {"body", nullptr}, {"sign", false}, {"onEvent", {{"__aulChannel", 2}}}}, true, ""},
        ArgCase{"unknown_keys_ignored", json{{"method", "GET"}, {"x", 1}, {"sign", false}, {"onEvent", {{"__aulChannel", 2}}}}, true, ""},
        ArgCase{"first_missing_reported", json::object(), false, "`method`"},
        ArgCase{"null_text_is_wrong_type", json{{"method", nullptr}}, false, "`method`"},
        ArgCase{"string_boolean_rejected", json{{"method", "GET"}, {"sign", "1"}, {"onEvent", {{"__aulChannel", 2}}}}, false, "`sign`"},
        ArgCase{"optional_wrong_type", json{{"method", "GET"}, {"body", 3}}, false, "`body`"},
        ArgCase{"channel_not_object", json{{"method", "GET"}, {"sign", true}, {"onEvent", 5}}, false, "`onEvent`"},
        ArgCase{"array_instead_of_object", json::array({1, 2}), false, "`method`"}),
    [](const auto& info) { return std::string(info.param.name); });

// Registers one command for each kind of outcome: a JSON value, an asynchronous error and raw
// bytes. The dispatcher keeps a pointer to pool_, so pool_ is declared first and destroyed after
// it.
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatcher_.add({"sync_echo", {{"text", ArgType::Text}},
                     [this](const Args& args, const CommandContext&) -> CommandResult {
                       ++runs_;
                       return Output{json(args.text("text"))};
                     },
                     nullptr});
    dispatcher_.add({"async_fail", {{"flag", ArgType::Boolean}}, nullptr,
                     [this](const Args&, const CommandContext&, Completion done) {
                       ++runs_;
                       done(Error{"it failed: because"});
                     }});
    dispatcher_.add({"bytes", {}, [](const Args&, const CommandContext&) -> CommandResult {
                       return Output{platform::Bytes{1, 2, 3}};
                     },
                     nullptr});
  }
  platform::WorkerPool pool_{2};
  CommandDispatcher dispatcher_{CommandContext{nullptr, &pool_}};
  // Atomic because async_fail counts on a worker thread while the test reads on its own.
  std::atomic<int> runs_{0};
};

TEST_F(DispatcherTest, NamesMatchExactly) {
  // The variants cover another case, a trailing space and a mere prefix; none of them may match
  // "sync_echo".
  for (const char* name : {"Sync_echo", "sync_echo ", "sync", "SYNC_ECHO"}) {
    auto reply = std::make_shared<RecordingReply>();
    EXPECT_FALSE(dispatcher_.dispatch(call(name, json{{"text", "a"}}, reply))) << name;
  }
}

TEST_F(DispatcherTest, SyncCommandRepliesAtOnce) {
  auto reply = std::make_shared<RecordingReply>();
  ASSERT_TRUE(dispatcher_.dispatch(call("sync_echo", json{{"text", "hola"}}, reply)));
  // The quotes belong to the expected text, because a JSON string is sent in its serialized form.
  EXPECT_EQ(reply->wait(), "resolve:\"hola\"");
}

TEST_F(DispatcherTest, BadArgumentRejectsBeforeTheCommandRuns) {
  auto reply = std::make_shared<RecordingReply>();
  // The string "1" is not converted to a boolean. The test waits for the rejection before it reads
  // runs_, so the worker has already passed the argument check.
  ASSERT_TRUE(dispatcher_.dispatch(call("async_fail", json{{"flag", "1"}}, reply)));
  EXPECT_NE(reply->wait().find("reject:"), std::string::npos);
  EXPECT_EQ(runs_, 0);
}

TEST_F(DispatcherTest, AsyncErrorRejectsWithExactlyItsText) {
  auto reply = std::make_shared<RecordingReply>();
  ASSERT_TRUE(dispatcher_.dispatch(call("async_fail", json{{"flag", true}}, reply)));
  // A handler's own error arrives unchanged, without the command name that is put before the text
  // of a thrown exception.
  EXPECT_EQ(reply->wait(), "reject:it failed: because");
}

TEST_F(DispatcherTest, BytesResolveAsRawBuffer) {
  auto reply = std::make_shared<RecordingReply>();
  ASSERT_TRUE(dispatcher_.dispatch(call("bytes", json::object(), reply)));
  // The number is the count of bytes in the buffer, not their content.
  EXPECT_EQ(reply->wait(), "bytes:3");
}

}  // namespace
}  // namespace aul::commands
