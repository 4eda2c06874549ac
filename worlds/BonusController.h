// The bonus coin of a world. Once the first five listed rows have reached level
// 25 (and a sixth listed row has not, at that poll), a coin rolls across the
// bottom bonus panel after a random wait and countdown, again and again. A tap
// pays half the base unit price of the top unlocked row 0.3 s later; a quick
// second tap makes it 85 %; a third tap in the same 0.3 s is silent. Nothing is
// saved: every scene load starts again from the poll.
// A scene whose timings are empty or whose two-copy arrays are short logs once
// and the coin stays idle.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class GeneratorScript;

class BonusController final : public vh::Component {
 public:
  std::vector<vh::ObjectRef> BottomBunos;  // the bonus panel, one per layout copy
  std::vector<vh::ObjectRef> coinObj;      // the rolling coin, one per copy
  std::vector<vh::ObjectRef> coinRef;      // where coin k rolls to (its local x)
  std::vector<vh::Ref<GeneratorScript>> generators;
  std::vector<float> timeCoin;       // choices of the countdown before a roll
  std::vector<float> delayTimeCoin;  // choices of the wait before each countdown
  float timeMoveCoin = 0;            // seconds of one roll
  vh::ObjectRef coinPrefab;          // the burst template spawned where the coin was tapped
  std::string tmproPrefab;           // the floating amount text (a prefab with a TmproAnimBonus)

  bool checkIfcanServe = false;
  bool startTime = false;
  float usedTime = 0;

  static void fields(vh::Fields<BonusController>& f);

  void onFirstFrame() override;
  void onFrame() override;

  // Bound to the coin's button of both copies; `tapped` is where the effects go.
  void OnBonusCoins(vh::GameObject* tapped);

 private:
  vh::Routine availabilityPoll();
  vh::Routine waitForCountdown();
  vh::Routine payoutSoon();
  void roll();
  void endRoll();
  void putCoinsBack();
  bool idle() const;
  std::size_t copies() const;

  std::vector<vh::Vec3> posCoin_;
  int tapCount_ = 0;
  double numCoinGive_ = 0;
  vh::GameObject* btnObj_ = nullptr;
  int rollsRunning_ = 0;
  bool idle_ = false;
};
