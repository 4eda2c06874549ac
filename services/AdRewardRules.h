// The vocabulary of rewarded ads: every ad name the reward dispatch tells apart,
// the reward message its watched ad sends (with payload and delay) and the
// analytics pair it reports. Names compare exactly, case included; any name not
// in the table, "admultiplier" among them, takes the last row: the profit boost.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct AdReward {
  std::string_view adName;   // empty in the last row, which stands for every other name
  std::string_view message;  // empty: the ad grants nothing
  int payload = 0;
  float delaySeconds = 0;
  std::string_view analyticsFirst;
  std::string_view analyticsSecond;  // empty in the one row whose second item is a setting
};

// The rows in order; the last is "any other name".
std::span<const AdReward> adRewardTable();
// The row of an ad name (the last row when the name is not in the table).
const AdReward& adRewardFor(std::string_view adName);
// The name has a row of its own.
bool isNamedAdReward(std::string_view adName);

// The longest ad name written to the log whole; a longer one is cut there.
inline constexpr std::size_t kLongestAdName = 64;
// The ad name as the log shows it: cut after kLongestAdName characters, marked "...".
std::string adNameForLog(std::string_view adName);
