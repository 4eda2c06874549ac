// The exploration, "Orlevan Exploration", on "Exploration" of the main world: the
// player sends an expedition on the Rare mission (Wednesdays and Sundays only) or
// one of three Common ones. A mission runs in real time, also while the app is
// away or another world shows; rewarded ads ("BoostExploration") cut it short,
// two per window, then a cool-down. At its end the reward is rolled once and kept
// in the save until it is collected: chips at once, then three reward cards; the
// tap after the last pays the time warp (economy/TimeWarp.h) and starts the
// multiplier ("OnStartMultiplierExploration", ExplorationMultiplierTimeHandler).
//
// Saved (global): "ActiveExploration" (the mission; empty after collection),
// "ExplorationSetTime" and "ExplorationSetTimeBoost" (seconds left of the mission
// and of the cool-down) with their stamp "ExplorationTimeLeftOffline", written at
// a mission's start and at pause, quit and deactivation; "TotalNumberBoost"; the
// kept roll "RewardEploration" (four doubles). The reminders read `OnStartTime`,
// `timeShowup`, `OnCanBoostExploration` and `timeBoostTemp`.
// Every panel, popup and button exists once per layout; both are always written.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "worlds/ExplorationRules.h"

class GeneratorScript;

class ExplorationScriptNew final : public vh::Component {
 public:
  // ---- settings
  std::vector<vh::Ref<GeneratorScript>> generatorsObj;  // the rows the time warp pays for
  std::vector<vh::ObjectRef> explorationPanel;           // one per layout
  std::vector<vh::ObjectRef> explorationBoostWarning;    // the message popup
  std::vector<vh::ObjectRef> RewardPpopup;               // the reward-card popup
  std::vector<vh::ObjectRef> btnMultiplier;              // the entry buttons
  std::vector<vh::SpriteRef> IconReward;                 // chips, multiplier, time warp
  float RareTimeExplore = 0;
  std::vector<float> CommontimeExplore;
  double RareChipsReward = 0;
  double RareMultiplierReward = 0;
  int RareTimeWarpReward = 0;  // days
  float RareTimeMultiplierReward = 0;
  std::vector<double> CommonChipsReward;
  std::vector<double> CommonMultiplierReward;
  std::vector<int> CommonTimeWarpReward;  // hours
  std::vector<float> CommonTimeMultiplierReward;
  float timeBoost = 3600;
  int TotalNumberBoost = 2;
  bool OnCanBoostExploration = false;

  // ---- state
  bool OnStartTime = false;
  float timeShowup = 0;
  float timeShowupTemp = 0;
  float timeBoostTemp = 0;
  bool OnCompleteExploration = false;
  bool OnSetupUI = false;
  bool OnActiveScreen = false;
  std::string stringActiveExploration;
  std::string dayToday;
  double chipsReward = 0;
  double MultiplierReward = 0;
  double TimeWarpReward = 0;
  float TimeMultiplierReward = 0;
  std::vector<std::string> RewardString = std::vector<std::string>(3);
  int numReward = 0;
  std::string TempRewardMission;

  static void fields(vh::Fields<ExplorationScriptNew>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  // ---- buttons
  void OnShowExplorationPopup();
  void OnSelectExploration();
  void OnStartRareExploration();
  void OnStartCommonExploration(int k);
  void OnCollectExploration();
  void OnCloseExplorationPopup();
  void OnCloseBoostWarning();
  void OnStartCollecRewards();

 private:
  void resetPanels();
  void prepareRunningScreen();
  void startMission(const std::string& name, float seconds);
  void onDoneWatchingBoost();
  void endMission();
  void catchUp();
  void saveTimes();
  void refillBoosts();
  void showBoostWarning(const std::string& message, const std::string& button);
  double timeWarpCash(int n) const;
  void startMultiplier();
  void setBoostLabels(const std::string& text);
  std::string availableText() const;
  float missionSeconds(int card) const;
  std::vector<vh::GameObject*> cards(vh::GameObject* panel) const;
  void fillSlots(vh::GameObject* body);
  bool isMission(const std::string& name) const;
  bool rareDay() const { return ExplorationRules::isRareDay(dayToday); }

  ExplorationRules::PauseMark pauseMark_;
};
