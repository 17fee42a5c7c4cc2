/*
 * Exercises the text side of the bridge, where strings and JSON go in and exact strings or
 * verdicts come out, so no web view is needed. Most tests loop over a table of inputs and expected
 * results. The last one drives a ChannelHub with no view attached and reads its queue through
 * take_pending, in place of the flush that belongs to the main thread.
 */
#include "platform/gtk/script_bridge.hpp"

#include <gtest/gtest.h>

namespace aul::platform::gtk {
namespace {

TEST(ScriptBridge, DeliverScriptKeepsOrderAndMessagesVerbatim) {
  struct Case {
    ChannelBatch batch;
    const char* script;
  };
  // A message is pasted in as JSON text, not quoted again: "\"x\"" arrives as a string and "null"
  // as null. The third batch has id 2 on both sides of id 1, so sorting or grouping by channel
  // would fail it.
  const Case cases[] = {
      {{}, "window.__aulHost && window.__aulHost.deliver([])"},
      {{{1, "{\"a\":1}"}}, "window.__aulHost && window.__aulHost.deliver([[1,{\"a\":1}]])"},
      {{{2, "\"x\""}, {1, "null"}, {2, "[1,2]"}},
       "window.__aulHost && window.__aulHost.deliver([[2,\"x\"],[1,null],[2,[1,2]]])"},
  };
  for (const auto& c : cases) EXPECT_EQ(deliver_script(c.batch), c.script);
}

TEST(ScriptBridge, RejectionTextsAreAlwaysWholeUtf8) {
  using namespace std::string_literals;
  // EF BF BD is U+FFFD in UTF-8. It replaces a byte that is never valid (FF) as well as a lead
  // byte whose follower is missing (C3 at the end). The s suffix keeps the whole length: a plain
  // literal would end at the NUL and test only "nul".
  const std::pair<std::string, std::string> cases[] = {
      {"no such table: nope", "no such table: nope"},
      {"canción ñ", "canción ñ"},
      {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xC3", "cut \xEF\xBF\xBD"},
      {"nul\0inside"s, "nul\xEF\xBF\xBDinside"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(rejection_text(in), out) << in;
}

TEST(ScriptBridge, CallsNestedTooDeepAreToldApart) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The outer object is level 1, args 2, values 3 and the inner array 4, so a limit of 4 passes
  // and 3 fails: the limit itself is still allowed.
  EXPECT_TRUE(json_depth_within(R"({"cmd":"x","args":{"values":[1,[2]]}})", 4));
  EXPECT_FALSE(json_depth_within(R"({"cmd":"x","args":{"values":[1,[2]]}})", 3));
  // The escaped quote does not end the string, so the braces after it are text too and only the
  // outer object counts.
  EXPECT_TRUE(json_depth_within(R"({"q":"[[[[\"{{{{"})", 1));  // brackets inside strings
  EXPECT_TRUE(json_depth_within(nested(kMaxCallDepth), kMaxCallDepth));
  // A check that called itself once per bracket could run out of stack here.
  EXPECT_FALSE(json_depth_within(nested(100000), kMaxCallDepth));
}

TEST(ScriptBridge, BytesTravelAsBase64InAMarkedObject) {
  struct Case {
    Bytes bytes;
    const char* json;
  };
  // No bytes still give the marked object, so the page gets an empty array and not a missing
  // value. Seven bytes are two groups of three and one left over, hence the "==" at the end; the
  // values also reach '+' and '/', which the URL-safe alphabet lacks.
  const Case cases[] = {
      {{}, "{\"__aulBytes\":\"\"}"},
      {{0, 1, 2, 127, 128, 254, 255}, "{\"__aulBytes\":\"AAECf4D+/w==\"}"},
  };
  for (const auto& c : cases) EXPECT_EQ(bytes_reply_json(c.bytes), c.json);
}

TEST(ScriptBridge, OnlyACallCarryingTheExactKeyPasses) {
  const std::string key = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* message;
    bool passes;
  };
  // The near misses differ in the case of the last digit, or are one digit short or long. The last
  // two hold the right text in the wrong shape, which must give false and not a JSON type
  // exception.
  const Case cases[] = {
      {R"({"cmd":"x","args":{},"key":"0123456789abcdef0123456789abcdef"})", true},
      {R"({"cmd":"x","args":{}})", false},
      {R"({"cmd":"x","key":""})", false},
      {R"({"cmd":"x","key":"0123456789abcdef0123456789abcdeF"})", false},
      {R"({"cmd":"x","key":"0123456789abcdef0123456789abcde"})", false},
      {R"({"cmd":"x","key":"0123456789abcdef0123456789abcdef0"})", false},
      {R"({"cmd":"x","key":["0123456789abcdef0123456789abcdef"]})", false},
      {R"(["0123456789abcdef0123456789abcdef"])", false},
  };
  for (const auto& c : cases) EXPECT_EQ(carries_bridge_key(nlohmann::json::parse(c.message), key), c.passes) << c.message;
  // No key at all (no random source) lets nothing through.
  EXPECT_FALSE(carries_bridge_key(nlohmann::json::parse(R"({"cmd":"x","key":""})"), ""));
}

TEST(ScriptBridge, AnAnnouncementIsOneStringOfBoundedLength) {
  struct Case {
    nlohmann::json args;
    std::optional<std::string> words;
  };
  const std::string longest(kMaxAnnouncementBytes, 'a');
  // The limit is inclusive: 2000 bytes pass and 2001 do not. Empty text counts as words, so it
  // differs from nullopt.
  const Case cases[] = {
      {{{"text", "¡Muy bien!"}}, "¡Muy bien!"},
      {{{"text", ""}}, ""},
      {{{"text", longest}}, longest},
      {{{"text", longest + "a"}}, std::nullopt},
      {{{"text", 5}}, std::nullopt},
      {{{"text", nullptr}}, std::nullopt},
      {{{"words", "hola"}}, std::nullopt},
      {nlohmann::json::object(), std::nullopt},
      {nlohmann::json::array({"hola"}), std::nullopt},
      {"hola", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(announcement_words(c.args), c.words) << c.args.dump();
}

TEST(ScriptBridge, LoneSurrogatesBecomeTheReplacementCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"t":"a\ud83d"})", R"({"t":"a\uFFFD"})"},                      // high half at the end
      {R"({"t":"\uD83Dx"})", R"({"t":"\uFFFDx"})"},                      // high half before a letter
      {R"({"t":"\ude00b"})", R"({"t":"\uFFFDb"})"},                      // low half alone
      {R"({"t":"\ude00\ud83d"})", R"({"t":"\uFFFD\uFFFD"})"},          // halves in the wrong order
      {R"({"t":"\ud83d\ude00"})", R"({"t":"\ud83d\ude00"})"},          // a whole pair stays
      {R"({"t":"\\ud83d"})", R"({"t":"\\ud83d"})"},                    // an escaped backslash, then letters
      {R"({"t":"\u00e9\n\"q\""})", R"({"t":"\u00e9\n\"q\""})"},    // other escapes
      {R"({"\ud800":["\udbff"]})", R"({"\uFFFD":["\uFFFD"]})"},        // keys and arrays too
      {R"({"t":"\ud83"})", R"({"t":"\ud83"})"},                          // not an escape: left to the parser
  };
  for (const auto& [in, out] : cases) {
    const auto repaired = with_lone_surrogates_replaced(in);
    EXPECT_EQ(repaired, out) << in;
  }
  // What the page's JSON gives for a text cut inside an emoji now parses, its other text intact.
  const auto call = nlohmann::json::parse(with_lone_surrogates_replaced(R"({"args":{"values":["hola \ud83d"]}})"));
  // Parsing has decoded the repaired escape by now, so the expected text holds the UTF-8 bytes of
  // U+FFFD.
  EXPECT_EQ(call["args"]["values"][0], "hola \xEF\xBF\xBD");
}

TEST(ScriptBridge, ChannelsOfAPageThatWentAwayAreSilenced) {
  auto hub = std::make_shared<ChannelHub>();
  auto old_download = hub->open(1);
  // Still waiting when the page goes away, and absent from the batch below: forgetting the
  // channels drops queued events as well as later ones.
  old_download->send("\"before\"");
  hub->forget_channels();
  // The reloaded page opens its own channel 1; only its events may reach it.
  auto fresh = hub->open(1);
  old_download->send("\"stale\"");
  fresh->send("\"fresh\"");
  // Both channels have id 1, so the id alone cannot tell a stale event from a fresh one.
  EXPECT_EQ(hub->take_pending(), (ChannelBatch{{1, "\"fresh\""}}));
}

}  // namespace
}  // namespace aul::platform::gtk
