// The level-milestone ladder of one business. When the row reports a level
// change, it grants every milestone the saved level has passed, in ladder order:
// a speed doubling of its own business, a profit multiplier for a business of
// the world, or chips; each grant shows the unlock toast, places the milestone
// effect at the row's button and counts towards the world's milestones reached.
// It also draws its page of the achievements gallery and the next-milestone
// button. A child of the achievements object (UnlockManager).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MainGeneratorScript;
class MoneyManager;
class UnlockMasterScripts;

class UnlockSript : public vh::Component {
 public:
  // ---- set in the scene
  vh::Ref<MoneyManager> moneymanager;
  vh::Ref<MainGeneratorScript> mainGen;
  int num_generator = 0;
  std::vector<int> numLevels;
  std::vector<int> numLevelDoubleSpeed;
  std::vector<int> LevelProfitMultiplier;
  std::vector<double> numProfitMultiplierAdd;
  std::vector<std::string> nameProfitToGive;
  std::vector<std::string> unlockName;
  std::vector<std::string> unlockMessage;
  std::vector<vh::ObjectRef> nameblocks;
  std::vector<vh::ObjectRef> nameblocksPorts;
  vh::ObjectRef mainUnlockBtn, mainUnlockBtn_Port;
  vh::Color IconColor_Active{1, 1, 1, 1};
  vh::Color IconColor_Deactive{0.4f, 0.4f, 0.4f, 1};
  vh::Color color_activeCircle, color_activeCircleBoarder, color_active, color_smallCircle,
      color_smallCircleBoarder, color_BigCircle, color_BigCircleBoarder, color_Checked;
  // Where the lists come from when the scene leaves them empty: the world's
  // catalogue, for this ladder's position. The circles are then made from the
  // prefab, one per milestone, under the two parents.
  vh::Ref<UnlockMasterScripts> masterList;
  std::string circlePrefab;
  vh::ObjectRef circleParent, circleParentPort;

  // ---- run-time state, read by other parts
  std::string nameString;
  vh::SpriteRef iconSprite;
  vh::GameObject* labelMain = nullptr;
  vh::GameObject* labelMainPort = nullptr;
  vh::GameObject* textNumMultiplier = nullptr;
  vh::GameObject* textNumMultiplierPort = nullptr;
  int numLevelUnlocked = 0;
  int totalUnlocks = 0;
  int TotalUnlockInGenerator = 0;
  bool OnDoneUnlock = false;

  static void fields(vh::Fields<UnlockSript>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

  // Fills the lists (and makes the circles) from the catalogue when the scene left
  // them empty; runs once, at creation or when the achievements object counts the
  // circles first.
  void configure();

  void OnCheckLevelUnlocked();
  void OnCheckLevelDoubleSpeed(int numLevelGen);
  void CheckGalleryUnlock();
  void UnlockBtns(int numBtn);
  void OnResetTotalMoney();

  // The row's code as the row answers to it.
  std::string code() const;
  // The saved "Unlocked" of the row, kept within 0..numLevels.
  int savedIndex() const;

 private:
  vh::Routine setUp();
  std::string recordKey(const char* tag) const;
  std::string worldName() const;
  void showButtons(bool shown);
  void setRewardLabels(const std::string& text);
  void setLevelLabels(const std::string& text);

  bool configured_ = false;
  std::vector<bool> wired_;  // circles whose taps are bound (landscape, portrait)
  std::vector<bool> wiredPort_;
};
