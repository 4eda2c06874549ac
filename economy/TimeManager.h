// The ad profit boost of a world, on "TimeManager": every boost ad watched adds
// one period to the time left, and while time is left the rows take the boost
// factor into their profit. Six boost ads a day; chips raise the factor for
// good. The time left survives leaving the world, pausing and quitting, and is
// counted down by the time away when the world comes back. It also starts the
// offline-earnings check, whose welcome-back popup the main-screen controller shows.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/date_time.h"
#include "platform/fields.h"
#include "platform/types.h"

class MoneyManager;
class MainGeneratorScript;

class TimeManager : public vh::Component {
 public:
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::Ref<MainGeneratorScript> mainGen;
  double numOfflineErn = 0;
  std::vector<std::string> nameGenerators;
  double offlineSeconds = 5;
  double rewardGet = 0;
  vh::ObjectRef onGameTextTimer, onGameTextTimerPort;
  vh::ObjectRef onPopupTextTimer, onPopupTextTimerPort;
  vh::ObjectRef onPopupAdRemaining, onPopupAdRemainingPort;
  vh::ObjectRef onPopupMessage, onPopupMessagePort;
  vh::ObjectRef watchbtn, continueBtn, tvboarder, watchbtnPort, continueBtnPort, tvboarderPort;
  float adMultiplierTimer = 14400;
  bool adMultiplierStatus = false;
  int adMultiplierLimit = 6;
  float adTimerHolder = 0;
  double adMultiplier = 2;
  vh::Color origColor{1, 1, 1, 1};
  vh::Color blinkColor{1, 0.84f, 0, 1};
  vh::Color lightLightColor{1, 0.84f, 0, 1};
  bool adplier = false;
  bool watchingAds = false;
  double AmountBusiness = 0;
  double permanentAdMultiplier = 2;
  double BoostGoldMultiplier = 0;
  std::string versionAppString;
  std::vector<vh::ObjectRef> multiplierText;

  static void fields(vh::Fields<TimeManager>& f);

  void onActivate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnSetupAdMultiplierTimer();
  void UpdateMultiplier();
  void OpenAdMultiplerScreen();
  void OnUpdateAdMultiplier();
  void UpdateTimeString();
  void CalculateReward();

  // The factor while a boost runs, and the one after it.
  double factorOn() const { return BoostGoldMultiplier + permanentAdMultiplier; }
  double factorOff() const { return BoostGoldMultiplier; }
  // The factor the labels show.
  double shownFactor() const;

 private:
  vh::Routine setupLater();
  vh::Routine OnCheckOffline();
  void dailyLimit();
  void showAdButtons();
  void onStartAdMultiplierTime();
  void onBoostWithGold(double d);
  void saveTimeLeft();
  void setBorders(const vh::Color& c);
  void setTimeLabels(const std::string& main, const std::string& popup);
  std::string highlight() const;
  std::string key(const char* prefix) const;

  vh::LocalTime currentDate_{};
};
