/*
 * Exercises the secret calls and commands in three settings: against a running Secret Service,
 * with arguments refused before any store is asked, and in child processes pointed at a bus that
 * does not exist. The fixture probes the service before each of its tests and decides whether the
 * test runs. The child processes print their answers to stderr, where a pattern checks them.
 */
#include "commands/secret_commands.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "test_support.hpp"

// Needs a running Secret Service; tests/secret-store/run.sh starts one in a
// private D-Bus session. Without one, only the no-store behaviour is checked.

namespace aul::commands {
namespace {

using nlohmann::json;
using test::RecordingReply;

// The process id keeps test programs running at the same time off each other's items, and `name`
// does the same for tests within one program.
std::string unique_key(const std::string& name) { return "aul-test-" + std::to_string(::getpid()) + "-" + name; }

class SecretStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nothing is stored under this key, but "not found" is still a successful lookup. Only a store
    // that fails to answer gives an error here.
    auto probe = secret_lookup(unique_key("probe"), std::chrono::seconds(5));
    if (probe) return;
    // tests/secret-store/run.sh starts a service and insists that it is used.
    if (std::getenv("AUL_REQUIRE_SECRET_SERVICE")) FAIL() << "no secret service: " << probe.error().message;
    // After a skip or a fatal failure in SetUp, GoogleTest does not run the test body.
    GTEST_SKIP() << "no secret service reachable (" << probe.error().message << ")";
  }
};

TEST_F(SecretStoreTest, StoresReplacesAndClearsOneKey) {
  const auto key = unique_key("tokens");
  ASSERT_TRUE(secret_store(key, R"({"access":"a.b.c","refresh":"d.e.f"})"));
  auto found = secret_lookup(key);
  ASSERT_TRUE(found) << found.error().message;
  EXPECT_EQ(found.value(), std::optional<std::string>(R"({"access":"a.b.c","refresh":"d.e.f"})"));

  // Same key, so the new text must replace the first one; the "ñ" also checks that text beyond
  // ASCII comes back whole.
  ASSERT_TRUE(secret_store(key, "segundo valor ñ"));
  EXPECT_EQ(secret_lookup(key).value(), std::optional<std::string>("segundo valor ñ"));

  ASSERT_TRUE(secret_clear(key));
  EXPECT_EQ(secret_lookup(key).value(), std::nullopt);
  EXPECT_TRUE(secret_clear(key)) << "clearing a key without an item succeeds";
}

TEST_F(SecretStoreTest, KeysAreSeparate) {
  const auto a = unique_key("a");
  const auto b = unique_key("b");
  ASSERT_TRUE(secret_store(a, "uno"));
  ASSERT_TRUE(secret_store(b, "dos"));
  // Both items share the schema and differ only in the "key" attribute, so clearing one shows that
  // the attribute decides what is removed.
  ASSERT_TRUE(secret_clear(a));
  EXPECT_EQ(secret_lookup(a).value(), std::nullopt);
  EXPECT_EQ(secret_lookup(b).value(), std::optional<std::string>("dos"));
  ASSERT_TRUE(secret_clear(b));
}

TEST_F(SecretStoreTest, CommandsAnswerTheInterface) {
  platform::WorkerPool pool(2);
  // The secret commands ignore their context, so no application handle is needed.
  CommandDispatcher dispatcher(CommandContext{nullptr, &pool});
  add_secret_commands(dispatcher);
  auto run = [&](const std::string& name, json args) {
    auto reply = std::make_shared<RecordingReply>();
    EXPECT_TRUE(dispatcher.dispatch({name, std::move(args), reply, nullptr}));
    return reply->wait();
  };
  const auto key = unique_key("command");
  EXPECT_EQ(run("secret_get", {{"key", key}}), "resolve:null");
  // "resolve:null" shows that the store took the value; one held in memory would answer with
  // "kept". The quote in the value checks the JSON escaping of the next reply.
  EXPECT_EQ(run("secret_set", {{"key", key}, {"value", "va\"lor"}}), "resolve:null");
  EXPECT_EQ(run("secret_get", {{"key", key}}), R"(resolve:"va\"lor")");
  EXPECT_EQ(run("secret_delete", {{"key", key}}), "resolve:null");
  EXPECT_EQ(run("secret_get", {{"key", key}}), "resolve:null");
}

TEST(SecretCommandsTest, RejectBadArgumentsBeforeTheStore) {
  platform::WorkerPool pool(1);
  CommandDispatcher dispatcher(CommandContext{nullptr, &pool});
  add_secret_commands(dispatcher);
  struct Case {
    const char* command;
    json args;
    const char* answer_part;
  };
  // The first three rows fail on a missing or wrongly typed argument. The last has valid types and
  // is refused by the command's own check for an empty key, so no row depends on a running
  // service.
  for (const Case& c : {Case{"secret_get", json::object(), "`key`"},
                        Case{"secret_set", json{{"key", "k"}}, "`value`"},
                        Case{"secret_delete", json{{"key", 3}}, "`key`"},
                        Case{"secret_set", json{{"key", ""}, {"value", "v"}}, "secret store: empty key"}}) {
    auto reply = std::make_shared<RecordingReply>();
    ASSERT_TRUE(dispatcher.dispatch({c.command, c.args, reply, nullptr}));
    const auto answer = reply->wait();
    EXPECT_EQ(answer.rfind("reject:", 0), 0u) << c.command << ": " << answer;
    EXPECT_NE(answer.find(c.answer_part), std::string::npos) << c.command << ": " << answer;
  }
}

// Run in a fresh process, so no connection made by other tests is reused.
TEST(SecretStoreDeathTest, WithoutASessionBusEveryCallFailsWithItsReason) {
  // The "threadsafe" style runs the test program again for the child, where the default style only
  // forks.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The environment is changed inside the statement, so only the child sees it. Exit code 1 means
  // that some call succeeded. In the pattern the bars are escaped because a bare one would mean
  // "or".
  EXPECT_EXIT(
      {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/aul-test-bus", 1);
        ::unsetenv("DISPLAY");
        auto lookup = secret_lookup("k", std::chrono::seconds(5));
        auto stored = secret_store("k", "v", std::chrono::seconds(5));
        auto cleared = secret_clear("k", std::chrono::seconds(5));
        if (lookup || stored || cleared) std::exit(1);
        std::fprintf(stderr, "%s|%s|%s\n", lookup.error().message.c_str(), stored.error().message.c_str(),
                     cleared.error().message.c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^secret store: .+\\|secret store: .+\\|secret store: .+");
}

// Without a store, the commands keep what they were given in the program's
// memory, latest write first, until it is deleted.
TEST(SecretStoreDeathTest, WithoutAStoreTheCommandsHoldTheSecretInMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Nine calls give nine lines. The second write replaces "uno", so the read answers "dos ñ". The
  // delete rejects because the store fails, yet it has dropped the held copy, so the next read
  // goes to the store and rejects too. "otra" is untouched and still answers "tres". The empty key
  // is refused, not held.
  EXPECT_EXIT(
      {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/aul-test-bus", 1);
        ::unsetenv("DISPLAY");
        platform::WorkerPool pool(2);
        CommandDispatcher dispatcher(CommandContext{nullptr, &pool});
        add_secret_commands(dispatcher);
        std::string said;
        auto run = [&](const std::string& name, json args) {
          auto reply = std::make_shared<RecordingReply>();
          // A failed expectation in the child would not reach the parent, so an unaccepted call is
          // reported through the exit code.
          if (!dispatcher.dispatch({name, std::move(args), reply, nullptr})) std::exit(2);
          // Waiting for each reply before the next call keeps the lines in call order, which the
          // pattern relies on.
          said += reply->wait() + "\n";
        };
        run("secret_get", {{"key", "tokens"}});
        run("secret_set", {{"key", "tokens"}, {"value", "uno"}});
        run("secret_set", {{"key", "tokens"}, {"value", "dos ñ"}});
        run("secret_set", {{"key", "otra"}, {"value", "tres"}});
        run("secret_get", {{"key", "tokens"}});
        run("secret_delete", {{"key", "tokens"}});
        run("secret_get", {{"key", "tokens"}});
        run("secret_get", {{"key", "otra"}});
        run("secret_set", {{"key", ""}, {"value", "v"}});
        std::fprintf(stderr, "%s", said.c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "^reject:secret store: [^\n]+\n"
      "resolve:\\{\"kept\":\"memory\",\"reason\":\"secret store: [^\n]+\"\\}\n"
      "resolve:\\{\"kept\":\"memory\",[^\n]+\n"
      "resolve:\\{\"kept\":\"memory\",[^\n]+\n"
      "resolve:\"dos ñ\"\n"
      "reject:secret store: [^\n]+\n"
      "reject:secret store: [^\n]+\n"
      "resolve:\"tres\"\n"
      "reject:secret store: empty key\n$");
}

}  // namespace
}  // namespace aul::commands
