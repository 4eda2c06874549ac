// The worlds' answer to the economy's unlock notice (economy/EconomyHooks.h):
// the wheel's check on "SpinHandler", in a world that has one; and the wheel
// multiplier the rows add to their boost (0 without the object).
#include "economy/EconomyHooks.h"

#include "platform/engine.h"
#include "worlds/SpinHandler.h"

namespace {

[[maybe_unused]] const bool filled = [] {
  EconomyHooks::setRowUnlocking([](vh::Engine& engine) {
    vh::GameObject* o = engine.find("SpinHandler");
    if (SpinHandler* wheel = o ? o->getComponent<SpinHandler>() : nullptr) wheel->OnCheckingIfCanActive();
  });
  EconomyHooks::setWheelMultiplier([](const vh::Engine& engine) {
    vh::GameObject* o = engine.find("SpinHandler");
    const SpinHandler* wheel = o ? o->getComponent<SpinHandler>() : nullptr;
    return wheel ? wheel->TotalMultiplier : 0.0;
  });
  return true;
}();

}  // namespace
