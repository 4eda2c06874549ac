// The world-wide milestone ladder: levels that every business of the world must
// reach. Every half second it tests whether all ten own at least the next level;
// then it grants that milestone (every business's speed doubles, or every
// business's profit doubles, or chips are paid, once per world across prestige
// claims), counts it and opens the reward popup, and grants the next one only
// after the popup has closed. It draws its gallery page and next-milestone button.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class MainGeneratorScript;
class MoneyManager;
class UnlockMasterScripts;

class UnlockGoldScript : public vh::Component {
 public:
  // ---- set in the scene
  vh::Ref<MoneyManager> moneymanager;
  vh::Ref<MainGeneratorScript> mainGen;
  std::vector<int> numLevels;
  std::vector<int> numLevelDoubleSpeed;
  std::vector<int> LevelProfitMultiplier;
  std::vector<int> numLevelGoldReward;
  std::vector<int> numGoldReward;
  std::vector<std::string> unlockName;
  std::vector<std::string> unlockMessage;
  std::vector<vh::ObjectRef> nameblocks;
  std::vector<vh::ObjectRef> nameblocksPort;
  vh::SpriteRef iconSprite;
  vh::ObjectRef mainUnlockBtn, mainUnlockBtn_Port;
  vh::ObjectRef labelMain, labelMainPort, textNumMultiplier, textNumMultiplierPort;
  vh::Color IconColor_Active{1, 1, 1, 1};
  vh::Color IconColor_Deactive{0.4f, 0.4f, 0.4f, 1};
  vh::Color color_activeCircle, color_activeCircleBoarder, color_active, color_smallCircle,
      color_smallCircleBoarder, color_BigCircle, color_BigCircleBoarder, color_Checked;
  // As for the business ladders: the lists from the catalogue's world-wide table
  // when the scene leaves them empty, the circles from the prefab.
  vh::Ref<UnlockMasterScripts> masterList;
  std::string circlePrefab;
  vh::ObjectRef circleParent, circleParentPort;

  // ---- run-time state
  std::vector<std::string> nameString;
  int totalUnlocks = 0;
  int totalUnlocks_doubleSpeed = 0;
  int totalUnlocks_Multiplier = 0;
  int totalUnlocks_GoldReward = 0;
  std::vector<bool> GoldRewardTrigger;
  int numLevelUnlocked = 0;
  bool OnStartGame = false;
  bool hasUnlock = false;

  static void fields(vh::Fields<UnlockGoldScript>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;

  void configure();

  void OnCheckLevelUnlocked(const std::vector<int>& levelAndIndex);
  void OnCheckUnlockAll_Reward();
  void CheckGalleryUnlock();
  void UnlockBtns(int numBtn);
  void OnResetTotalMoney();
  void OnGoldUnlockReset();
  void OnDoneAnimationReward();

  // Every milestone has been granted. The last entry is granted like every other,
  // so a ladder of n entries is complete at n.
  bool complete(int count) const { return count >= static_cast<int>(numLevels.size()); }
  // "GoldUnlock_" + world, kept within 0..n.
  int savedCount() const;

 private:
  vh::Routine setUp();
  vh::Routine OnGeneratorLevelChecker();
  std::string key(const char* prefix) const;
  void showButtons(bool shown);
  // How many entries of `list` stand among the first t + 1 milestones.
  int rankAmong(const std::vector<int>& list, int t) const;

  bool configured_ = false;
  std::vector<bool> wired_, wiredPort_;
};
