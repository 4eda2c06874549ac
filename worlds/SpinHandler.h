// The reward wheel's owner, on "SpinHandler" in every world: the free-spin
// button and the wheel panel (both layouts), the prize of each won segment and
// the running wheel multiplier that every business row adds to its boost.
//
// - The button starts hidden and, once shown, stays shown while the scene
//   lives. In "Resort" and "Banker" it shows 0.5 s after the world is entered
//   ("OnStartSpinBtn"), at once with the marker "SpinOpen" + scene or four
//   unlocked rows; in the main world only the exploration starts it. A wheel
//   whose lists leave no segment never shows it.
// - Prizes by kind: "Multiplier" replaces the running multiplier and its time
//   (not added); "Chips" pays chips; "TimeWarp" pays that many hours of the
//   world's managed income as cash (economy/TimeWarp.h); anything else ("Cash")
//   shows and pays nothing. Every prize ends with "OnRefreshGeneratorMoney".
// - Saved per world scene: "SpinMultiplier" + scene (double, the multiplier in
//   force, 0 = none) and "SpinMultiplierTime" + scene (float, seconds left).
//   The time is saved when a prize starts it, and while it counts down at
//   pause, quit and when the handler goes inactive; 0 at expiry. Each save of
//   the time also stamps "SpinMultiplierStamp" + scene, so time away counts from
//   the later of that stamp and the world's leave stamp "sysString_" + scene
//   (an event trip writes no leave stamp, the wheel's stamp still counts it).
//   Without the time or any stamp a loaded multiplier expires. Keys of the
//   wrong kind and unreadable stamps count as missing, with a log line.
// - It runs out during play by the frame time; then the weekend-deal service is
//   asked for a check (worlds/WeekendDealCall.h). Away it runs out by the
//   catch-up, which asks for no check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/save_store.h"
#include "platform/types.h"

class SpinHandler : public vh::Component {
 public:
  // The button and the panel, one per layout copy.
  std::vector<vh::ObjectRef> freespinBtn;
  std::vector<vh::ObjectRef> SpinWheelPanel;
  bool SpinnerStatus = false;  // the free-spin button is started in this scene

  // One element per segment, in segment order.
  std::vector<std::string> Rewards;   // "Multiplier", "Chips", "TimeWarp" or another kind
  std::vector<double> giveRewards;    // the factor, the chips, the hours
  std::vector<float> givetimeEvent;   // seconds a "Multiplier" lasts
  std::vector<vh::SpriteRef> rewardIcons;  // multiplier, chips, time warp
  std::vector<vh::ObjectRef> wheelObj;     // the drawn wheels: child j is segment j

  double TotalMultiplier = 0;  // the running wheel multiplier; 0 means none
  float timeEventHolder = 0;   // seconds left of it
  bool startSpinner = false;   // it counts down

  static void fields(vh::Fields<SpinHandler>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onQuit() override;

  void OnShowSpinner();
  void OnCloseSpinner();
  void OnGreatButton();
  // Called after every business-row unlock, before the row counts itself
  // unlocked, and at activation. It acts only in "Resort" and "Banker".
  void OnCheckingIfCanActive();

  // The segments the wheel plays: the shortest of its lists (SpinnerDG's
  // weights included) and of each drawn wheel's segments.
  std::size_t segments() const;

  // How often the check ran in a side world.
  int checksInSideWorld() const { return checks_; }

 private:
  void writeCaptions();
  void loadMultiplier();
  void writeMultiplierLabels();
  void writeSegmentLabels();
  void catchUp();
  void expire();
  void saveTimeLeft(float seconds);
  void onStartSpinBtn();
  void onGiveReward(int k);
  void showButtons();
  void showPrizeView(const vh::SpriteRef* icon, const std::string& text);
  void showWheelView();
  template <class T>
  std::optional<T> savedNumber(const std::string& key, vh::SaveStore::Kind kind,
                               T (vh::SaveStore::*get)(std::string_view, T) const) const;
  std::optional<double> secondsSince(const std::string& key) const;

  std::string scene_;  // the world scene the keys belong to
  int checks_ = 0;
};
