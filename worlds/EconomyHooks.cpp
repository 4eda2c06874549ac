// The worlds' answer to the economy's unlock notice (economy/EconomyHooks.h):
// the wheel's check on "SpinHandler", in a world that has one.
#include "economy/EconomyHooks.h"

#include "platform/engine.h"
#include "worlds/SpinHandler.h"

namespace {

[[maybe_unused]] const bool filled = [] {
  EconomyHooks::setRowUnlocking([](vh::Engine& engine) {
    vh::GameObject* o = engine.find("SpinHandler");
    if (SpinHandler* wheel = o ? o->getComponent<SpinHandler>() : nullptr) wheel->OnCheckingIfCanActive();
  });
  return true;
}();

}  // namespace
