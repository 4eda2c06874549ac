// The achievements object of a world, parent of its milestone ladders: the
// counter of milestones reached out of all of them (main screen and gallery, both
// layouts), the gallery's subtitle and business buttons, the unlock toast that
// slides in when a business reaches a milestone and then fades, and the reward
// popup of the world-wide milestones. It zeroes the counter at a prestige claim.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/tween.h"
#include "platform/types.h"

class MainGeneratorScript;
class MoneyManager;
class UnlockSript;
class UnlockGoldScript;

class UnlockManager : public vh::Component {
 public:
  // ---- set in the scene
  vh::Ref<MainGeneratorScript> mainGen;
  vh::Ref<MoneyManager> moneymanager;
  std::vector<vh::Ref<UnlockSript>> allUnlock;
  vh::Ref<UnlockGoldScript> goldunlock;
  vh::ObjectRef textTotalUnlocked, textTotalUnlockedPort;
  vh::ObjectRef textTotalUnlockedGallery, textTotalUnlockedGalleryPort;
  vh::ObjectRef textGallerySub, textGallerySubPort;
  std::vector<vh::ObjectRef> mainbtnIcon, mainbtnName, mainbtnIcon_Portrait, mainbtnName_Portrait;
  vh::ObjectRef objPopup, objPopupPort;
  vh::ObjectRef refLandBot, refPortBot, refLand, refPort;
  vh::ObjectRef objGoldPopup, objGoldPopupPort;
  vh::Color color_activeCircle, color_activeCircleBoarder, color_active, color_smallCircle,
      color_smallCircleBoarder, color_BigCircle, color_BigCircleBoarder, color_Checked;
  // The gallery screen and its pages (one per business ladder, then the
  // world-wide one) in each layout; its buttons open, close and turn them.
  std::vector<vh::ObjectRef> gallery;
  std::vector<vh::ObjectRef> galleryPages, galleryPagesPort;

  // ---- run-time state
  int numAllUnlocks = 0;
  int totalUnlocks = 0;
  float timeFade = 0;
  bool startFade = false;
  bool OnStartGame = false;
  bool audioFlag = false;
  bool popupFlag = false;

  static void fields(vh::Fields<UnlockManager>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  void OnCloseGoldRewardScreen();
  void OnOpenGallery();
  void OnCloseGallery();
  // Shows page i of the gallery and has its ladder draw it.
  void OnOpenGalleryPage(int page);

 private:
  void drawCounter();
  void showToast(const std::vector<std::string>& titleAndText);
  void setToastIcon(const vh::SpriteRef& sprite);
  void showReward(const std::vector<std::string>& titleTextKind);
  void closeReward();
  void setSubtitle(const std::string& s);
  vh::Routine holdToast();
  vh::Routine closeRewardLater();

  vh::RoutineId hold_ = 0;
  vh::RoutineId autoClose_ = 0;
  std::vector<vh::TweenHandle> slides_;
};
