/*
 * Feeds made-up death times and addresses to the restart rules, so windows of two minutes are
 * checked without waiting. One part asks whether a reload is allowed, one which fragment of an
 * address is kept, and one how that fragment is joined to the marked start address. RestartGuard
 * and ReturnAfterDeath remember earlier deaths, so each case starts with a new object and lists
 * its deaths in time order.
 */
#include "platform/restart_guard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aul::platform {
namespace {

using std::chrono::seconds;

TEST(RestartGuard, RefusesOnceTooManyDeathsFallInTheWindow) {
  struct Case {
    std::vector<int> deaths_at;  // seconds from the start
    std::vector<bool> allowed;
  };
  // With deaths at 0, 60 and 119 the oldest is 119 s old, still inside the window, so three count
  // and the reload is refused. At 120 it is exactly as old as the window and drops out, leaving
  // two. Refused deaths are recorded as well: in the last case four count at second 3.
  const Case cases[] = {
      {{0, 1}, {true, true}},
      {{0, 1, 2}, {true, true, false}},
      {{0, 60, 119}, {true, true, false}},
      {{0, 60, 120}, {true, true, true}},    // the first has left the window
      {{0, 100, 200, 300}, {true, true, true, true}},
      {{0, 1, 2, 3}, {true, true, false, false}},
  };
  for (const auto& c : cases) {
    RestartGuard guard(3, seconds(120));
    // Only differences between times matter, so a fixed point does instead of now().
    const auto start = RestartGuard::Clock::time_point{} + seconds(1000);
    for (std::size_t i = 0; i < c.deaths_at.size(); ++i) {
      EXPECT_EQ(guard.allow_restart(start + seconds(c.deaths_at[i])), c.allowed[i]) << "death " << i;
    }
  }
}

// The closing slash is part of the check: without it, an address at localhost.example.org would
// also start with this prefix.
constexpr const char* kOwn = "aulavera://localhost/";

TEST(ScreenOf, KeepsOnlyAnOwnRouteOfPlainCharacters) {
  struct Case {
    std::string address;
    std::string screen;
  };
  // From the '#' on this is 2 + 2047 = 2049 characters, one over the limit. The case that cuts the
  // last letter has 2048 and is kept whole.
  const std::string long_route = "aulavera://localhost/index.html#/" + std::string(2047, 'a');
  // A query before the '#' is dropped, while one inside the fragment stays. "#/" alone is under
  // the three characters a route needs, and a raw ñ is refused where its percent-encoded form
  // passes.
  const Case cases[] = {
      {"aulavera://localhost/index.html#/ajustes", "#/ajustes"},
      {"aulavera://localhost/index.html?aul-trace#/leer/el-zorro", "#/leer/el-zorro"},
      {"aulavera://localhost/index.html#/fasciculo/lengua/vocales?pagina=2", "#/fasciculo/lengua/vocales?pagina=2"},
      {"aulavera://localhost/index.html#/buscar/%C3%B1and%C3%BA", "#/buscar/%C3%B1and%C3%BA"},
      {"aulavera://localhost/index.html", ""},
      {"aulavera://localhost/index.html#", ""},
      {"aulavera://localhost/index.html#/", ""},
      {"aulavera://localhost/index.html#ajustes", ""},           // not a route
      {"aulavera://localhost/index.html#/a b", ""},               // not as WebKit writes an address
      {"aulavera://localhost/index.html#/a\nb", ""},
      {"aulavera://localhost/index.html#/\xC3\xB1", ""},
      {long_route, ""},
      {long_route.substr(0, long_route.size() - 1), long_route.substr(long_route.find('#'), 2048)},
      {"https://example.org/index.html#/ajustes", ""},            // another origin
      {"aulavera://localhost.example.org/#/ajustes", ""},
      {"aulavera://evil/index.html#/ajustes", ""},
      {"about:blank#/ajustes", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(screen_of(c.address, kOwn), c.screen) << c.address;
  // Every address starts with an empty prefix, so that one is refused outright.
  EXPECT_EQ(screen_of("aulavera://localhost/index.html#/ajustes", ""), "");
}

TEST(ReturnAfterDeath, GoesBackToTheScreenUnlessItDiedThereJustBefore) {
  struct Death {
    int at;  // seconds from the start
    std::string shown;
    std::string loaded;
  };
  const std::string start = "aulavera://localhost/index.html";
  // What is loaded again is marked, so the interface tells the child it came back.
  const std::string again = start + "?aul-reloaded";
  const std::string ajustes = start + "#/ajustes";
  const std::string page = start + "#/fasciculo/lengua/vocales";
  // Only fragments are compared, so the marked address at second 30 counts as the same screen.
  // That death loads the start screen and clears the remembered one, which is why second 40 goes
  // back to it. The window is strict: 119 s is soon, 120 s is not. A death on another screen, or
  // on none, replaces what is remembered, so the first screen may return at second 20.
  const std::vector<std::vector<Death>> cases = {
      {{0, ajustes, again + "#/ajustes"}},
      {{0, start, again}},
      {{0, "https://example.org/#/ajustes", again}},
      // The same screen again soon: the start screen, and then the screen once more.
      {{0, ajustes, again + "#/ajustes"}, {30, again + "#/ajustes", again}, {40, ajustes, again + "#/ajustes"}},
      {{0, ajustes, again + "#/ajustes"}, {119, ajustes, again}},
      {{0, ajustes, again + "#/ajustes"}, {120, ajustes, again + "#/ajustes"}, {300, ajustes, again + "#/ajustes"}},
      {{0, ajustes, again + "#/ajustes"}, {10, page, again + "#/fasciculo/lengua/vocales"}, {20, ajustes, again + "#/ajustes"}},
      {{0, page, again + "#/fasciculo/lengua/vocales"}, {10, start + "#/", again}, {20, page, again + "#/fasciculo/lengua/vocales"}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ReturnAfterDeath back(start, kOwn, seconds(120));
    const auto t0 = ReturnAfterDeath::Clock::time_point{} + seconds(1000);
    for (const auto& death : cases[i]) {
      EXPECT_EQ(back.address_after(death.shown, t0 + seconds(death.at)), death.loaded) << "case " << i << " at " << death.at;
    }
  }
}

TEST(ReturnAfterDeath, MarksAnAddressThatHasAQueryAlready) {
  // The start address already has a '?', so the mark is joined with '&'. The screen comes after
  // the whole query, because whatever follows a '#' belongs to the fragment.
  ReturnAfterDeath back("aulavera://localhost/index.html?aul-trace", kOwn, seconds(120));
  const auto t0 = ReturnAfterDeath::Clock::time_point{} + seconds(1000);
  EXPECT_EQ(back.address_after("aulavera://localhost/index.html?aul-trace#/ajustes", t0),
            "aulavera://localhost/index.html?aul-trace&aul-reloaded#/ajustes");
}

}  // namespace
}  // namespace aul::platform
