// The daily chips streak, on "DailyRewardManager": six steps with their own
// amounts. The next step waits from 24 h after the last collection until 48 h
// after it; from 48 h on the streak starts again at step 0, waiting at once.
// The check runs at creation and at each return from the background (not the
// return notice right after the launch). While a reward waits, the free gift's
// button (on "RewardManager") stays hidden; collecting shows it again when the
// gift is ready.
// Saved (global): "numReward" (int, the step the next collection pays) and
// "PlayDate" (the culture's default date and time of the last collection).
// A "PlayDate" the current culture cannot read is rewritten with now and nothing
// waits; a "numReward" outside 0-5 or not an int reads as 0. A scene with fewer
// than six amounts or covers logs once and the streak stays idle.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class UiText;
}

class DailyRewardScript final : public vh::Component {
 public:
  vh::ObjectRef dailyRewardbtn, dailyRewardbtnPort;
  std::vector<int> rewardNum;  // chips of steps 0 to 5
  std::vector<vh::Ref<vh::UiText>> rewardText, rewardTextPort;
  std::vector<vh::ObjectRef> coverReward, coverRewardPort;  // over the steps still ahead

  bool hasDailyReward = false;

  static void fields(vh::Fields<DailyRewardScript>& f);

  void onCreate() override;
  void onPause(bool paused) override;

  void OnCollectReward();

 private:
  void check();
  int savedStep() const;
  void showCover(std::size_t k, bool shown);
  void showAllCovers();
  std::size_t covers() const;
  void showButtons(bool shown);
  vh::Routine hideGiftSoon();

  int numReward_ = 0;
  bool onloadDay_ = true;
  bool idle_ = false;
};
