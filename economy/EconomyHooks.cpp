/*
 * Holds one replaceable callback per question and forwards each query to it. An empty
 * std::function throws when called, so each query tests its holder first and gives a fixed
 * fallback when nothing is set. The setters simply overwrite, so the last one to run wins.
 */
#include "economy/EconomyHooks.h"

#include <utility>

namespace EconomyHooks {

// Each source is held function-local, so one set from another file's start-up
// code never meets an unconstructed holder.
namespace {
UpgradeSumsSource& sumsSource() {
  static UpgradeSumsSource s;
  return s;
}
LadderSource& ladderSource() {
  static LadderSource s;
  return s;
}
CashUpgradeSource& cashSource() {
  static CashUpgradeSource s;
  return s;
}
TutorialStepSource& tutorialSource() {
  static TutorialStepSource s;
  return s;
}
WheelMultiplierSource& wheelSource() {
  static WheelMultiplierSource s;
  return s;
}
UnlockSink& unlockSink() {
  static UnlockSink s;
  return s;
}
}  // namespace

void setUpgradeSums(UpgradeSumsSource source) { sumsSource() = std::move(source); }
UpgradeSums upgradeSums(const vh::Engine& engine, int generator) {
  return sumsSource() ? sumsSource()(engine, generator) : UpgradeSums{};
}

void setLadder(LadderSource source) { ladderSource() = std::move(source); }
// Both the source and the object must be there. The source takes a reference, so a null row object
// ends here as an empty ladder that is not done.
Ladder ladderOf(const vh::GameObject* ladderObject) {
  return ladderSource() && ladderObject ? ladderSource()(*ladderObject) : Ladder{};
}

void setCashUpgradeAvailable(CashUpgradeSource source) { cashSource() = std::move(source); }
bool cashUpgradeAvailable(const vh::Engine& engine) { return cashSource() && cashSource()(engine); }

void setTutorialStepDone(TutorialStepSource source) { tutorialSource() = std::move(source); }
// No value and false are different answers: the first means nobody can tell, the second that the
// step is still open.
std::optional<bool> tutorialStepDone(const vh::Engine& engine, int step) {
  return tutorialSource() ? tutorialSource()(engine, step) : std::nullopt;
}

void setWheelMultiplier(WheelMultiplierSource source) { wheelSource() = std::move(source); }
// This is the holder itself, not a copy, so a kept reference follows later replacements. It may be
// empty; test it before calling.
const WheelMultiplierSource& wheelMultiplierSource() { return wheelSource(); }
double wheelMultiplier(const vh::Engine& engine) { return wheelSource() ? wheelSource()(engine) : 0; }

UnlockSink setRowUnlocking(UnlockSink sink) { return std::exchange(unlockSink(), std::move(sink)); }
void rowUnlocking(vh::Engine& engine) {
  if (unlockSink()) unlockSink()(engine);
}

}  // namespace EconomyHooks
