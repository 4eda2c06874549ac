// What the economy asks of the folders above it. The economy stands below the
// upgrade lists, the tutorial and the services and never includes them: each
// question here is answered by the folder that knows, which fills its source
// once at start-up (upgrades/EconomyHooks.cpp, shell/EconomyHooks.cpp,
// worlds/EconomyHooks.cpp). Without
// a source every question has the answer of a world that lacks the part.
// Commands go the other way as bus messages, never through here.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace EconomyHooks {

// The cash and programmer upgrade lists' sums for the row at `generator`; a
// world without a list counts its sum as 0.
struct UpgradeSums {
  float cash = 0;
  float angel = 0;
};
using UpgradeSumsSource = std::function<UpgradeSums(const vh::Engine&, int generator)>;
void setUpgradeSums(UpgradeSumsSource source);
UpgradeSums upgradeSums(const vh::Engine& engine, int generator);

// The milestone ladder a row names (its `getNumLevels` object): the levels in
// order and whether all of them are reached. An object without a ladder has
// no levels and is not done.
struct Ladder {
  std::vector<int> levels;
  bool done = false;
};
using LadderSource = std::function<Ladder(const vh::GameObject&)>;
void setLadder(LadderSource source);
Ladder ladderOf(const vh::GameObject* ladderObject);

// Whether the cash upgrade list has an upgrade the player can buy now (false
// in a world without the list).
using CashUpgradeSource = std::function<bool(const vh::Engine&)>;
void setCashUpgradeAvailable(CashUpgradeSource source);
bool cashUpgradeAvailable(const vh::Engine& engine);

// The done flag of a tutorial step; empty while no tutorial runs or it has no
// such step.
using TutorialStepSource = std::function<std::optional<bool>(const vh::Engine&, int step)>;
void setTutorialStepDone(TutorialStepSource source);
std::optional<bool> tutorialStepDone(const vh::Engine& engine, int step);

// The running wheel multiplier of the loaded world ("SpinHandler"'s
// TotalMultiplier), read by a row at each profit computation and payout; 0 when
// the world has no such object, and without a source.
using WheelMultiplierSource = std::function<double(const vh::Engine&)>;
void setWheelMultiplier(WheelMultiplierSource source);
const WheelMultiplierSource& wheelMultiplierSource();
double wheelMultiplier(const vh::Engine& engine);

// Told of every business-row unlock after its price check and the resort's
// unlock count, before the row counts itself unlocked (the wheel's check of
// "SpinHandler", when the world has that object). Without a sink nothing runs.
// Setting one gives back the one it replaces.
using UnlockSink = std::function<void(vh::Engine&)>;
UnlockSink setRowUnlocking(UnlockSink sink);
void rowUnlocking(vh::Engine& engine);

}  // namespace EconomyHooks
