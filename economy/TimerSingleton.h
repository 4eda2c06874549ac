// The one clock object of the run, on the persistent "GameTimer": it knows the
// world being played, changes worlds through the loading scene, writes the leave
// stamps when the app goes to the background or quits, and answers how much of
// a row's interrupted cycle is left after the time away.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class Engine;
}

class TimerSingleton : public vh::Component {
 public:
  std::string ActiveScene = "MainScene";
  bool isActiveEvent = false;

  static void fields(vh::Fields<TimerSingleton>& f);

  // The surviving instance; the first TimerSingleton among the loaded objects
  // when none has claimed the role yet (nullptr when there is none at all).
  static TimerSingleton* instance(vh::Engine& engine);

  void onCreate() override;
  void onActivate() override;
  void onPause(bool paused) override;
  void onQuit() override;

  // Seconds since the global leave stamp "sysString"; 0 without it.
  float getTimeOfflineSeconds() const;
  // Seconds left of the row's cycle after the time away: 0 once it would have
  // ended (no manager), resp. the saved seconds unchanged (with a manager).
  float getTimeLeft(const std::string& genName) const;
  float getTimeManager(const std::string& genName) const;

 private:
  float leftAfterAway(const std::string& genName, bool managed) const;
  void writeLeaveStamps();
  bool listening_ = false;
};
