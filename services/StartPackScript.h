// The starter pack, on "StarterPackManager" of a world: a one-time offer of a
// billion cash, revealed once the main world's tutorial is over (its last step,
// 13, done) and the upgrades screen is opened, then counting down in each world
// from that world's `timeEvent`. Its buttons show the countdown; they open the
// offer's popup, whose Buy goes to the store (platform/store.h, offer
// "starter_pack"); the store's "OnSuccessBuyStarterPack" is the grant.
//
// - The grant pays 1,000,000,000 only while the offer runs in this world, once:
//   it writes the keys that mark the offer over at once (a quit before the next
//   frame cannot sell it again) and the countdown ends at its next frame. A
//   grant at any other time pays nothing and is logged.
// - Over is final, per world ("DoneStarterPack" + world); the reveal is one flag
//   for every world ("ShowStarterPackFirstTime").
// - The time left is saved at pause and quit ("DoneStarterPackTime_1" + world)
//   and caught up from the active world's leave stamp at activation and resume.
// - Once the offer is over, every activation and every return from the
//   background starts a weekend-deal check, and the reveal, the end and every
//   activation of a running or over offer announce the exploration entry
//   ("OnShowExplorationBtn", 0.5 s later).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MoneyManager;

class StartPackScript final : public vh::Component {
 public:
  vh::Ref<MoneyManager> mainMoney;
  std::vector<vh::ObjectRef> PackPopup;        // the offer popup, one per layout
  std::vector<vh::ObjectRef> starterPackBtns;  // the buttons that open it
  std::vector<vh::ObjectRef> TimerString;      // countdown labels in the popup
  std::vector<vh::ObjectRef> TimerStringBtn;   // countdown labels on the buttons
  std::vector<vh::ObjectRef> MoneyStrings;     // the offer's price labels
  float timeEvent = 0;                         // the offer's duration, seconds

  float timeEventHolder = 0;  // seconds left of the offer
  bool startEventTime = false;  // the countdown runs

  static void fields(vh::Fields<StartPackScript>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnShowStarterPackFromUpgrade();
  void OnShowPackPopup();
  void OnClosePackPopup();
  // The popup's Buy: the store's test purchase of "starter_pack".
  void OnBuyStarterPack();

  // "25:01:01": whole hours (two digits at least), minutes, seconds.
  static std::string countdownText(float seconds);

 private:
  std::string world() const;
  std::string overKey() const;
  std::string timeKey() const;
  void showButtons(bool shown);
  void showPopup(bool shown);
  void endOffer();
  void grant();
  void CalculateTime();
  void startWeekendDealCheck();
  void announceExploration();

  bool granted_ = false;  // paid in this activation: a second grant pays nothing
};
