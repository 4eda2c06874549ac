/*
 * Finds the reward of an ad name by scanning a constant table whose last row is the fallback for
 * unmatched names. The rows live for the whole run, so returned references and spans stay valid.
 */
#include "services/AdRewardRules.h"

#include <array>

namespace {

// New named rows go before the last one, because both lookups treat the final position as the
// fallback.
constexpr std::array<AdReward, 10> kTable = {{
    {"offline", "OnDoubleScreen", 0, 1.0f, "OnDoneWatching", "Double Earining Offline"},
    {"freeReward", "OnShowReward", 0, 1.0f, "OnDoneWatching", "Free Reward"},
    {"proTip", "OnShowAdvisor", 1, 1.5f, "OnDoneWatching", "Adviser"},
    {"LauchAds", "OnLaunchAds", 0, 1.0f, "OnDoneWatching", "Business Time Reduce"},
    {"WatchSpin", "OnWatchAndSpin", 0, 1.0f, "OnDoneWatching", "Watch and Spin"},
    {"BoostExploration", "OnDoneWatchingBoost", 0, 1.0f, "OnDoneWatching", "Watch Boost Eploration"},
    {"WatchSpecialUfoOffer", "", 0, 0, "OnDoneWatching", "WatchSpecialUfoOffer"},
    {"WatchSpinAddtime", "", 0, 0, "OnDoneWatching", "Watch Add spin Time"},
    // Its second item is the setting adNameGenUsed of the controller.
    {"WatchAdsForGenTimer", "", 0, 0, "OnDoneWatchAdsforGen", ""},
    {"", "OnStartAdMultiplierTime", 0, 1.0f, "OnDoneWatching", "Double Multiplier"},
}};

}  // namespace

std::span<const AdReward> adRewardTable() { return kTable; }

bool isNamedAdReward(std::string_view adName) {
  // Stops before the fallback: with 10 rows it tests 0 to 8, so an empty name is not reported as
  // named.
  for (std::size_t i = 0; i + 1 < kTable.size(); ++i) {
    if (kTable[i].adName == adName) return true;
  }
  return false;
}

const AdReward& adRewardFor(std::string_view adName) {
  for (std::size_t i = 0; i + 1 < kTable.size(); ++i) {
    if (kTable[i].adName == adName) return kTable[i];
  }
  return kTable.back();
}

// A name of 64 characters is returned whole; one of 65 becomes its first 64 plus three dots, 67 in
// all.
std::string adNameForLog(std::string_view adName) {
  if (adName.size() <= kLongestAdName) return std::string(adName);
  return std::string(adName.substr(0, kLongestAdName)) + "...";
}
