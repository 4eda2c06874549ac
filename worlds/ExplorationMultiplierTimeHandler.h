// The exploration's timed profit multiplier, on "ExplorationMultiplier" of the
// main world: one at a time, a newly won one replacing it (factor and time);
// counted in real time, also while the app is away or another world shows; told
// to every business row with "OnSetExplorationMultiplier" 0.3 s after each start,
// catch-up and expiry (0 = none), and shown as a badge ("MultiplierText" and
// "Timer" under child 0 of each button of `btnMultiplier`).
// Saved (global): "ExplorerMultiplier" (the factor), "ExplorerMultiplierSetTime"
// (seconds left) and its stamp "ExplorerMultiplierTimeLeftOffline", written at a
// start and at pause, quit and deactivation; 0 at expiry. Without the time or a
// readable stamp a saved multiplier is spent.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "worlds/ExplorationRules.h"

class ExplorationMultiplierTimeHandler final : public vh::Component {
 public:
  std::vector<vh::ObjectRef> btnMultiplier;  // the buttons that carry the badge
  float timeShowup = 0;                      // seconds left; the scene value is the idle one
  bool OnStartTime = false;
  double numExplorationMultiplier = 0;       // the factor in force; 0 = none

  static void fields(vh::Fields<ExplorationMultiplierTimeHandler>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

 private:
  void start(const std::vector<double>& payload);
  void announce();
  void expire();
  void catchUp();
  void saveTimes();
  void showBadges(bool shown);

  float timeShowupTemp = 0;
  ExplorationRules::PauseMark pauseMark_;
};
