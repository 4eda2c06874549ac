// The main-screen controller on "Managers/GameScreenManager": which layout
// shows (it follows the device's orientation), the numbered overlay screens, the
// menu with its notification dots and blinking badge, the buy-amount toggle
// (x1, x10, x100, MAX), the tips, the launch popup and the welcome-back and
// doubled-earnings popups of the offline earnings. Every screen, popup, label
// and dot exists once per layout; both copies always change together, so a turn
// of the device shows the other copy in the same state.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MoneyManager;
class TimeManager;

class GameManager : public vh::Component {
 public:
  vh::Ref<MoneyManager> MoneyManagerObj;
  vh::ObjectRef menuPopup;
  vh::ObjectRef launchPopLand, launchPopPort;
  vh::ObjectRef landscapePanel, portraitPanel;
  std::vector<vh::ObjectRef> GameScreens, GameScreensPort;
  std::vector<vh::ObjectRef> UpgradeScreen, UpgradeScreenPort;
  vh::ObjectRef multiplierText, multiplierTextPort;
  double multiplierNum = 1;  // 0 stands for MAX
  vh::Ref<TimeManager> adLimiter;
  std::vector<vh::ObjectRef> upBtn, upBtnPort;
  vh::ObjectRef popupDoubleErning, popupDoubleErningPort;
  vh::ObjectRef PopupTotalDoubleEarnings;
  std::vector<vh::ObjectRef> menucircle, menucirclePort;
  vh::ObjectRef menuMainCircle;
  std::vector<vh::ObjectRef> timeTextObj;
  std::vector<std::string> tipsMessage{
      "It's well worth taking the time to think about what you really want from your investments.",
      "Hire a manager to watch over your investment",
      "Only consider higher risk investments once you\u2019ve built up low and medium-risk investments.",
      "It\u2019s a basic rule of investing that to improve your chance of a better return you have to accept more risk.",
      "Markets rise and fall all the time."};
  bool menuNotify = false;
  vh::Color UpgradebtnActive{1, 1, 1, 1};
  vh::Color UpgradebtnDeactive{0, 0, 0, 1};
  std::vector<vh::ObjectRef> specialOfferPopup;
  bool portraitcheck = false;
  bool landscapecheck = false;
  bool StartApp = false;
  double OfflineNum = 0;
  int numUpG = 0;
  bool bolUpg = false;

  static void fields(vh::Fields<GameManager>& f);

  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDeactivate() override;

  void OnShowScreen(int n);
  void OnSwitchScreen(int n);
  void OnChangeMultiplier();
  void OnShowMenu();
  void OnCloseMenu();
  void OnShowLaunchPop();
  void OnCloseLaunchPop();
  void OnSpecialoffer();
  void OnCloseSpecialoffer();
  void OnSetTipMessage();
  // The offline earnings' popups.
  void OnCheckReward(double reward, double secondsAway);
  void OnCollectOffline();
  void OnDoubleScreen();
  void OnClaimDoubleEarningOffline();

  bool dotLit(std::size_t i) const;

 private:
  void showLayout(bool portrait);
  void lightDot(int i);
  void clearDot(int i);
  void setDot(std::size_t i, bool shown);
  void setScreen(std::size_t n, bool shown);
  void rateReviewAfterCollect();
};
