// The side businesses, the resort (business 0, saved as "OpenResort", world
// "Resort") and the old-school banker (business 1, "OpenOldSchool", world
// "Banker"), and the business panel's two tabs. What it does depends on the
// world name of its scene's wallet:
// - "Bitcoin", the main world: each business is bought once with cash, then
//   counts down its opening time while the world is played, catches up the time
//   away from the world's own leave stamp, takes the opening-time ads' cuts and
//   keeps its seconds left across pauses, trips and relaunches. Once open, its
//   launch button travels to its world.
// - "Resort" and "Banker": the launch pads to the other side world show once
//   that business is open. Nothing counts, catches up or is saved there.
// - any other world: the launch pads stay hidden.
// A saved key absent means not bought, above 0 the seconds left, 0 open.
// Every card element exists once per layout copy; both copies change together.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MoneyManager;

class BusinessManagerScript : public vh::Component {
 public:
  vh::Ref<MoneyManager> MoneyManagerObj;
  std::vector<double> AmountBusiness{0, 0};
  // Before a purchase the opening length; after it, in the main world, the live
  // seconds left. Counted in doubles: a float near 24 hours holds the time to
  // 1/128 s, so taking a frame's 1/60 s from it each frame loses a sixteenth of
  // every frame and the countdown runs slow (it is saved as a float all the same).
  std::vector<double> TimeBusinessUnlock{0, 0};
  std::vector<bool> timerLaunch{false, false};
  std::vector<vh::ObjectRef> Resort_Message_1;
  std::vector<vh::ObjectRef> Resort_Message_2_Time;
  std::vector<vh::ObjectRef> OldSchool_Message_1;
  std::vector<vh::ObjectRef> OldSchool_Message_2_Time;
  std::vector<vh::ObjectRef> UnlockBtnResort;
  std::vector<vh::ObjectRef> UnlockBtnOldSchool;
  std::vector<vh::ObjectRef> launchBtnResort;
  std::vector<vh::ObjectRef> launchBtnOldSchool;
  std::vector<vh::ObjectRef> launchPads;
  std::vector<vh::ObjectRef> MissionControl;
  std::vector<vh::ObjectRef> EventsObject;

  static void fields(vh::Fields<BusinessManagerScript>& f);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;
  void onPause(bool paused) override;
  void onQuit() override;

  // Bound to the buy buttons (0 the resort, 1 the banker).
  void OpenBusiness(int BusinessNum);
  // Bound to the panel's tabs; the event entry also opens its tab directly.
  void OnOpenMissionControl();
  void OnOpenEvents();
  // Testing aids, bound to no shipped button: the business's seconds left drop
  // to 0, so a counting business opens at the next frame.
  void OnTestTime_Resort();
  void OnTestTime_OldSchool();

  // The saved key of business n ("OpenResort", "OpenOldSchool").
  static const char* keyOf(int n);

 private:
  enum class Mode { Main, Side, Other };

  void setUpMainWorld(int n);
  void setUpSideWorld();
  void catchUp();
  void cut(const vh::Message& m);
  void saveCounting();
  bool bankerRequirementMet() const;
  double savedSecondsLeft(int n, const std::string& key) const;

  void showOpening(int n);
  void showOpen(int n);
  void showPrice(int n);
  void showComingSoon(int n);
  void showSecondsLeft(int n);

  const std::vector<vh::ObjectRef>& firstLine(int n) const;
  const std::vector<vh::ObjectRef>& secondLine(int n) const;
  const std::vector<vh::ObjectRef>& buyButton(int n) const;
  const std::vector<vh::ObjectRef>& launchButton(int n) const;

  Mode mode_ = Mode::Other;
  bool listening_ = false;
  // The scene's opening lengths: what a saved value that does not make sense
  // counts as.
  std::array<double, 2> authoredLength_{0, 0};
};
