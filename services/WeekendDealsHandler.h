// The weekend deal's service, on the persistent "WeekendDealsHandler": the first
// copy of the run keeps its object for the whole run; a copy met in a later
// scene goes with its object and takes no part.
//
// A check (OnStartWeekendDeal, asked for by the wheel multiplier's expiry and by
// the starter pack once it is over) reaches the feed, keeps the feed's text and
// its four icons in the data folder, decides by the day gate whether a deal runs,
// loads the day's four goods and the deal's duration, and tells the panel of the
// current scene ("WeekEndDealPrefab"). One check runs at a time: a call during
// one folds into one more check after it. Every request has a 10 s time-out, so
// a hung feed never blocks later checks.
//
// - Feed and icons come over the game's HTTP client: the feed (at most 256 KiB)
//   from `url` (the endpoint "weekendDeal"), each icon (at most 1 MiB, 1024 px a
//   side) from its address resolved against the feed's own. Icons are kept as
//   PNG, named with the feed's version; a new version deletes the old ones.
// - Bad input (an error, a malformed feed or cache, a bad version or value, a
//   missing entry or key) is one log line and no deal; what was saved stays.
// - The countdown runs in the frames and across pauses and relaunches: the time
//   left is saved with its stamp at every pause and quit, and caught up from it.
// - "OnSuccessBuyDeals" pays the loaded deal's four goods only while its
//   countdown runs, once per loaded deal, and ends the deal 0.5 s later; the
//   grant saves a time left of 0 at once, so a quit in between sells nothing
//   again. A message at any other moment pays nothing (log line).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "services/WeekendDealRules.h"

class WeekendDeals;
namespace vh {
class HttpResponse;
}

class WeekendDealsHandler final : public vh::Component {
 public:
  // The feed's address; empty in the scene takes the endpoint "weekendDeal". At
  // creation it is extended once with "?rand=" and ScriptversionNum.
  std::string url;
  int ScriptversionNum = 0;
  bool networkState = false;
  std::string dayToday;
  std::string EventInput;
  std::string JsonVersion;
  std::vector<std::string> DealsNames = std::vector<std::string>(4);
  std::vector<double> DealsAmounts = std::vector<double>(4, 0.0);
  std::vector<vh::SpriteRef> IconScript = std::vector<vh::SpriteRef>(4);
  float timerWeekend = 0;
  bool StartTime = false;
  bool hasData = false;
  std::string bundleId;

  static constexpr double kTimeoutSeconds = 10;
  static constexpr std::size_t kFeedBytes = 256 * 1024;
  static constexpr std::size_t kIconBytes = 1024 * 1024;
  static constexpr int kIconSide = 1024;

  static void fields(vh::Fields<WeekendDealsHandler>& f);

  void onCreate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnStartWeekendDeal();

  // A check is under way (tests, the driver).
  bool checking() const { return checking_; }

 private:
  vh::Routine RunChecks();
  vh::Routine OnCheck();
  vh::Routine OnUpdateFeed();
  vh::Routine OnLoadIcons(WeekendDealRules::DealEntry deal);
  // One GET; its outcome lands in fetched_.
  vh::Routine fetch(std::string address, std::size_t cap);
  bool keepIcon(int n, const std::string& file, const std::string& address);
  void OnLoadData(const WeekendDealRules::DealEntry& deal);
  void OnCalculateTime();
  void endDeal();
  void OnSuccessBuyDeals();
  vh::Routine endAfterGrant();
  void saveTimeLeft();
  bool makeIcon(int n, const std::vector<std::uint8_t>& bytes, const std::string& source);
  WeekendDeals* panel() const;
  // The saved values the day gate reads, each checked (bad ones count as missing).
  std::string activeDealDate();
  bool endedToday();

  struct Fetched {
    bool ok = false;
    std::string error;
    std::string body;
  };
  std::shared_ptr<const vh::HttpResponse> pending_;
  Fetched fetched_;

  bool owner_ = false;
  bool checking_ = false;
  bool again_ = false;
  bool paid_ = false;  // the loaded deal has been paid
};
