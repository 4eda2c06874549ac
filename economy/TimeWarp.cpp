/*
 * Turns hours of managed income into one cash payment. payHours reads the rows into plain
 * ManagedRow values, and the sums work on those alone, so they need no scene.
 */
#include "economy/TimeWarp.h"

#include <cmath>

#include "economy/GeneratorScript.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace TimeWarp {

double incomePerSecond(const std::vector<ManagedRow>& rows) {
  double perSecond = 0;
  for (const ManagedRow& r : rows) {
    // Keeps the sum finite for the usual bad rows: a cycle of 0 or NaN seconds is never divided
    // by, and infinite or NaN earnings are left out.
    if (!r.hasManager || !(r.cycleSeconds > 0) || !std::isfinite(r.earningsPerCycle)) continue;
    perSecond += r.earningsPerCycle / r.cycleSeconds;
  }
  return perSecond;
}

double cashForHours(const std::vector<ManagedRow>& rows, double hours) {
  if (!(hours > 0)) return 0;
  // Rows of 50 per 5 s and 30 per 10 s give 13 a second, so 2 hours pay 13 × 3600 × 2 = 93600.
  return incomePerSecond(rows) * 3600.0 * hours;
}

std::vector<ManagedRow> rowsOf(vh::Engine& engine) { return rowsUnder(engine.find("Generators/LandScape")); }

std::vector<ManagedRow> rowsUnder(const vh::GameObject* container) {
  std::vector<ManagedRow> rows;
  if (!container) return rows;
  for (const auto& child : container->children()) {
    const GeneratorScript* g = child->getComponent<GeneratorScript>();
    if (!g) continue;
    rows.push_back(ManagedRow{g->hasManagerGen, g->earningsPerCycle, g->tempTime});
  }
  return rows;
}

double payHours(vh::Engine& engine, double hours) {
  const double cash = cashForHours(rowsOf(engine), hours);
  if (cash > 0) engine.bus().send("OnIncrementMoney", cash);
  return cash;
}

}  // namespace TimeWarp
