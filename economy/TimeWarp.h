// The "time warp": hours of a world's managed income paid at once as cash. One
// helper for every prize that pays it (the free gift now; the chips shop and the
// rate prompt may offer it too), so they all pay the same amount.
// Managed income per second is the sum of earningsPerCycle / tempTime over the
// rows under "Generators/LandScape" that have a manager; a row without a cycle
// length yet counts nothing.
#pragma once

#include <vector>

namespace vh {
class Engine;
class GameObject;
}

namespace TimeWarp {

struct ManagedRow {
  bool hasManager = false;
  double earningsPerCycle = 0;
  float cycleSeconds = 0;
};

// Cash per second of the rows that run by themselves.
double incomePerSecond(const std::vector<ManagedRow>& rows);
// incomePerSecond × 3600 × hours; no hours (or fewer than none) pay nothing.
double cashForHours(const std::vector<ManagedRow>& rows, double hours);

// The rows of the loaded world, read from "Generators/LandScape" (none without it).
std::vector<ManagedRow> rowsOf(vh::Engine& engine);
// The rows among the children of `container` (none without it).
std::vector<ManagedRow> rowsUnder(const vh::GameObject* container);

// Sends "OnIncrementMoney" with the cash of `hours` of the loaded world's managed
// income, and returns it (0 and nothing sent when it comes to nothing).
double payHours(vh::Engine& engine, double hours);

}  // namespace TimeWarp
