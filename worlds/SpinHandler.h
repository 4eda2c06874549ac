// The reward wheel's owner, on "SpinHandler" in the side worlds. For now it
// holds only what the rows already ask of it: the wheel multiplier they add to
// their boost (0 while no wheel prize runs) and the check a row's unlock calls.
// The wheel itself, its free spin and its prizes come with the reward wheel.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class SpinHandler : public vh::Component {
 public:
  double TotalMultiplier = 0;

  static void fields(vh::Fields<SpinHandler>& f);

  // Called after every business-row unlock, before the row counts itself
  // unlocked. It acts only in "Resort" and "Banker"; elsewhere it returns at once.
  void OnCheckingIfCanActive();

  // How often the check ran in a side world (what the wheel will act on).
  int checksInSideWorld() const { return checks_; }

 private:
  int checks_ = 0;
};
