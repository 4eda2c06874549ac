#include "worlds/WeekendDealCall.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace WeekendDealCall {

namespace {
Starter& filled() {
  static Starter starter;
  return starter;
}
}  // namespace

Starter setStarter(Starter starter) {
  Starter old = std::move(filled());
  filled() = std::move(starter);
  return old;
}

bool OnStartWeekendDeal(vh::Engine& engine) {
  vh::GameObject* handler = engine.find("WeekendDealsHandler");
  if (!handler) return false;
  vh::logLine("WeekendDealsHandler.OnStartWeekendDeal()");
  // Until the service has filled the seam the object is a bare stand-in.
  if (filled()) filled()(*handler);
  return true;
}

}  // namespace WeekendDealCall
