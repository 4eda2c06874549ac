// The exploration's rules that need no scene: the weekday of the Rare mission,
// the countdown text, the reward roll and the reward cards' texts, and the
// kept roll read back from the save.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vh {
class Random;
class SaveStore;
class WallClock;
}  // namespace vh

namespace ExplorationRules {

// "Monday" ... "Sunday" for a day of the week counted from Sunday = 0.
std::string weekdayName(int dayOfWeek);
// The Rare mission is offered on Wednesdays and Sundays only.
bool isRareDay(const std::string& weekday);

// Total hours, minutes and seconds, two digits each: 3 h -> "03:00:00",
// 100 h -> "100:00:00". Below 0 (or not a number) reads "00:00:00".
std::string countdownText(double seconds);

// A boost cuts an hour from the Rare mission, half an hour from a Common one.
double boostCut(bool rare);

// The rolled reward: chips, profit multiplier, time-warp days (Rare) or hours
// (Common), and how many seconds the multiplier lasts.
struct Roll {
  double chips = 0;
  double multiplier = 0;
  double warp = 0;
  double seconds = 0;
  std::vector<double> saved() const { return {chips, multiplier, warp, seconds}; }
};

// Chips are whole numbers from a lower bound up to (not including) an upper one:
// 20 for the Rare mission, 10, 10 and 11 for the Common missions 0, 1, 2. The
// lower bound is the whole part of the scene's minimum, held to 0 .. upper - 1.
int chipsUpperBound(bool rare, int common);
int chipsLowerBound(double minimum, int upper);

struct RareTable {
  double chips = 0;       // lowest chips
  double multiplier = 0;  // lowest multiplier (its whole part, m or m + 1 is won)
  int days = 0;           // fewest time-warp days (days, + 1 or + 2 is won)
  float seconds = 0;      // how long the multiplier lasts
};
struct CommonTable {
  double chips = 0;       // lowest chips
  double multiplier = 0;  // the multiplier (its whole part)
  int hours = 0;          // time-warp hours
  float seconds = 0;
};
Roll rollRare(vh::Random& random, const RareTable& t);
Roll rollCommon(vh::Random& random, int k, const CommonTable& t);

// The kept roll: four finite values, or nothing.
std::optional<Roll> keptRoll(const std::vector<double>& saved);

// Card 0 "12 Chips"; card 1 "x3 in 2hrs" (hours of the multiplier's length,
// taken modulo a day, "hr" below 2); card 2 "2 Days Time-Warp" / "1 Day
// Time-Warp" for the Rare mission, "4 hrs Time-Warp" for a Common one.
std::array<std::string, 3> cardTexts(bool rare, const Roll& roll);

// A whole number without decimals, as the cards and messages print one.
std::string wholeText(double v);

// ---- the saved timers of the exploration and of its multiplier
// A float saved under `key`; nothing when it is missing, and nothing (with a log
// line naming `who`) when it is of another type or not a finite number.
std::optional<float> savedFloat(const vh::SaveStore& save, const std::string& key, const std::string& who);
// Seconds from the stamp under `key` to now. A missing stamp, or one that does
// not read (logged), counts as the earliest date: every saved time is spent. A
// stamp ahead of now (the clock was set back) counts no time.
double secondsSinceSavedStamp(const vh::SaveStore& save, const vh::WallClock& clock, const std::string& key,
                              const std::string& who);

// What a timer that runs through the background remembers of a pause: whether
// it was running. Back from the background, a timer that was running counts the
// time away again from its saved time left.
class PauseMark {
 public:
  // At each pause (true) or return (false): true on a return after a pause
  // that found the timer running.
  bool backFromAway(bool paused, bool runningNow) {
    if (paused) {
      wasRunning_ = runningNow;
      return false;
    }
    const bool catchUp = wasRunning_;
    wasRunning_ = false;
    return catchUp;
  }

 private:
  bool wasRunning_ = false;
};

}  // namespace ExplorationRules
