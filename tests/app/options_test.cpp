// The launch options a script or a player gives: "--seed N" seeds the one random
// source, so two launches with one seed draw alike; bad seeds are refused by name.
#include <gtest/gtest.h>

#include "app/options.h"
#include "app/session.h"

namespace {

// The seed is optional so that "no seed given" stays distinct from seed 0, which is a valid
// choice.
TEST(LaunchOptions, SeedTakesAWholeNumberOfThirtyTwoBits) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::uint32_t> seed;  // nullopt: no seed given
    std::string error;                  // non-empty: refused with this text
  };
  // 4294967295 is the largest value 32 bits can hold; one more must be refused, not wrapped round
  // to 0. "7x" shows that the whole text has to be a number, not just its start.
  const std::vector<Case> cases = {
      {{}, std::nullopt, ""},
      {{"--seed", "0"}, 0u, ""},
      {{"--seed", "42"}, 42u, ""},
      {{"--seed", "4294967295"}, 4294967295u, ""},
      {{"--seed", "4294967296"}, std::nullopt, "--seed takes a whole number"},
      {{"--seed", "-1"}, std::nullopt, "--seed takes a whole number"},
      {{"--seed", "7x"}, std::nullopt, "--seed takes a whole number"},
      {{"--seed"}, std::nullopt, "--seed needs a value"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = vh::parseLaunchOptions(c.args, error);
    const std::string what = c.args.empty() ? "(none)" : c.args.back();
    if (!c.error.empty()) {
      EXPECT_FALSE(o) << what;
      EXPECT_NE(error.find(c.error), std::string::npos) << what << ": " << error;
      // A refused launch has no options to look at, so the checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(o) << what << ": " << error;
    EXPECT_EQ(o->seed, c.seed) << what;
  }
}

TEST(LaunchOptions, OneSeedGivesOneSequenceOfDrawsAcrossLaunchesAndRelaunches) {
  const auto dir = std::filesystem::temp_directory_path() / ("varnholt-seed-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  vh::LaunchOptions o;
  o.headless = true;
  o.dataDir = dir;
  o.scene = "LoadScene";
  o.seed = 1234;
  // Draws advance the session's random source, so the order of calls matters: each comparison
  // takes the first eight draws after a start or relaunch.
  auto draws = [](vh::Session& s) {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(s.engine().random().range(0, 1000000));
    return v;
  };
  std::string error;
  vh::LaunchOptions other = o;
  // Each session gets a data folder of its own, so equal draws can't come from shared saves.
  other.dataDir = dir / "b";
  o.dataDir = dir / "a";
  vh::Session a(o, true), b(other, true);
  ASSERT_TRUE(a.start(error)) << error;
  ASSERT_TRUE(b.start(error)) << error;
  const std::vector<int> first = draws(a);
  EXPECT_EQ(draws(b), first);
  a.relaunch(error);
  EXPECT_EQ(draws(a), first) << "a relaunch starts the seeded sequence again";
  // Only the seed and the folder differ from the second session, so the changed sequence is due to
  // the seed.
  other.seed = 1235;
  other.dataDir = dir / "c";
  vh::Session c(other, true);
  ASSERT_TRUE(c.start(error)) << error;
  EXPECT_NE(draws(c), first);
  std::filesystem::remove_all(dir);
}

}  // namespace
