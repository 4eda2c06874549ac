// Asks the adviser on the same object every 5 s whether any advice exists and,
// while it does, makes the tip buttons pulse.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class AdviserChecker : public vh::Component {
 public:
  bool checkIfcanServe = true;
  std::vector<vh::ObjectRef> TipBtn;
  vh::Color origColor{1, 1, 1, 1};
  vh::Color blinkColor{1, 0.84f, 0, 1};
  bool hasAdvise = false;

  static void fields(vh::Fields<AdviserChecker>& f);

  void onFirstFrame() override;
  void onFrame() override;

 private:
  vh::Routine checkLoop();
  void paint(vh::Color c);
};
