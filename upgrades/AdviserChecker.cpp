#include "upgrades/AdviserChecker.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/ui_write.h"

#include "upgrades/AdvisorScript.h"

VH_COMPONENT(AdviserChecker);

void AdviserChecker::fields(vh::Fields<AdviserChecker>& f) {
  f("checkIfcanServe", &AdviserChecker::checkIfcanServe)("TipBtn", &AdviserChecker::TipBtn)(
      "origColor", &AdviserChecker::origColor)("blinkColor", &AdviserChecker::blinkColor);
}

void AdviserChecker::onFirstFrame() {
  hasAdvise = false;
  startRoutine(checkLoop());
}

vh::Routine AdviserChecker::checkLoop() {
  // The loop ends for good at the first pass that finds the switch off.
  while (checkIfcanServe) {
    const auto* adviser = gameObject().getComponent<AdvisorScript>();
    const bool can = adviser && adviser->OnCheckCanAdvise();
    if (!can) paint(origColor);
    hasAdvise = can;
    co_await vh::waitSeconds(5.0f);
    co_await vh::nextFrame();
  }
}

void AdviserChecker::onFrame() {
  if (!hasAdvise) return;
  // A triangle wave over 2 s: from the button's colour to the blink colour and back.
  const double t = time().time;
  const float p = static_cast<float>(1 - std::fabs(std::fmod(t, 2.0) - 1));
  const vh::Color c{origColor.r + (blinkColor.r - origColor.r) * p, origColor.g + (blinkColor.g - origColor.g) * p,
                    origColor.b + (blinkColor.b - origColor.b) * p, origColor.a + (blinkColor.a - origColor.a) * p};
  paint(c);
}

void AdviserChecker::paint(vh::Color c) {
  for (auto& b : TipBtn) vh::ui::setColor(b, c);
}
