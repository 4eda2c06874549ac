// The rate prompt, on "RateReviewHandler": after `timeShowup` seconds of play
// with tutorial step 3 done and a managed business running, the game asks for a
// rating with a gift as thanks. Yes opens the store page and, at the next return
// to the game, a thank-you popup pays 12 hours of managed income as cash (24
// once the player has postponed it or been paid once); Later asks again after
// 86400 s more of the same counting. Once agreed, it is never asked again.
// The prompt waits for the screen to be free: the world reports that its
// offline-earnings popup is dealt with ("OnCheckIfHasRateReview"), and from then
// on a due prompt shows at once.
// Saved: "HasRateReviewSetTime" (agreed), "RateReviewSetTimeV2" (seconds left),
// "RateReviewTimeLeftOffline" (a stamp of when they were left),
// "firstRateReviewSetTimeV2" (the gift is 24 hours). Seconds left that are not a
// finite number of 0 or more count as 0, and an unreadable stamp as the earliest
// date: the prompt is due.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class GeneratorScript;

class RateReviewScript final : public vh::Component {
 public:
  std::vector<vh::Ref<GeneratorScript>> generatorsObj;
  // One copy a layout; under each copy's second child: "Message", "YesBtn",
  // "NoBtn" and "RewardText" (the last two on the rate popup only).
  std::vector<vh::ObjectRef> rateReviewObj, rateReviewObjReward;
  float timeShowup = 0;
  bool OnStartTime = false;
  bool hasRateReview = false;
  bool clearToShow = false;
  bool tapRateBtn = false;
  std::string GplayRateMeLink;

  static void fields(vh::Fields<RateReviewScript>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnCheckIfHasRateReview();
  void OnShowPopup();
  void OnYes();
  void OnLater();
  void OnCloseReward();

  // Step 3 of the tutorial is done and a managed business runs.
  bool counting() const;
  // The cash of `hours` of the managed, unlocked rows' income.
  double rewardFor(double hours) const;

 private:
  void recount();
  void saveLeft();
  void stampNow();
  vh::GameObject* part(const vh::ObjectRef& copy, const char* name) const;

  float timeShowupTemp_ = 0;
};
