// The free timed gift, on "RewardManager": a prize offered again after each
// cooldown. The gift button opens an offer with a drawn prize; its ad button
// plays the ad "freeReward", whose reward comes back as "OnShowReward" and opens
// the claim; closing the offer starts the next cooldown, ad or not. The gift
// yields to the daily streak: its button stays hidden while a daily reward waits.
// Prizes: "chips" (any letter case) pays chips, "timewarp" pays that many hours
// of the world's managed income as cash (economy/TimeWarp.h); any other kind
// pays nothing. A claim pays once per drawn prize.
// Saved (global): "hasReward" (only its existence: the first start is handled)
// and "rewardtimeleft" (seconds left of the cooldown, 0 = ready), written at the
// first start, when the cooldown ends, when the offer closes, and when the app
// pauses or quits or the component goes inactive while counting. Back from the
// time away, the gift is ready when the time away exceeds the saved time left;
// otherwise the cooldown resumes with the saved time left. A creation after a
// world change in the same run counts no time away (the global stamp dates from
// the last pause or quit, not from the world change).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class UiText;
}

class RewardManager final : public vh::Component {
 public:
  vh::ObjectRef rewardbtn, rewardbtnPort;
  vh::ObjectRef rewardPopup, rewardPopupPort;
  vh::ObjectRef rewardPopupClaim, rewardPopupClaimPort;
  vh::ObjectRef shoprewardLand, shoprewardPort;        // the shop entry, ready
  vh::ObjectRef shoprewardLandDis, shoprewardPortDis;  // ... and greyed
  vh::Ref<vh::UiText> rewardText, rewardTextPort;
  vh::Ref<vh::UiText> rewardTextClaim, rewardTextClaimPort;
  float rewardTime = 0;                  // the cooldown, seconds
  std::vector<std::string> rewardName;   // prize kinds
  std::vector<int> rewardNum;            // the amount of each prize

  bool hasReward = false;
  bool timeStart = false;

  static void fields(vh::Fields<RewardManager>& f);

  void onCreate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnStartRewardTime();
  void OncloseRewardPopup();
  void OnCloseClaimReward();

  // Seconds left of the cooldown.
  float timeLeft() const { return temptime_; }

 private:
  vh::Routine load(bool countAway);
  float savedTimeLeft() const;
  void makeReady();
  void showShopEntry(bool ready);
  void onShowReward();
  std::size_t prizes() const;

  float temptime_ = 0;
  int rewardSelect_ = -1;  // the prize of the open offer; -1 once it is paid or before any draw
  bool onload_ = true;
  bool idle_ = false;
};
