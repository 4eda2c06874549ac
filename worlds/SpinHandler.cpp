#include "worlds/SpinHandler.h"

#include "platform/engine.h"

VH_COMPONENT(SpinHandler);

void SpinHandler::fields(vh::Fields<SpinHandler>& f) { f("TotalMultiplier", &SpinHandler::TotalMultiplier); }

void SpinHandler::OnCheckingIfCanActive() {
  const std::string& scene = engine().sceneName();
  if (scene != "Resort" && scene != "Banker") return;
  // The wheel's free spin is offered from here once the wheel is in the game.
  ++checks_;
}
