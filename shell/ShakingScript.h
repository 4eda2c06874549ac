// A periodic wiggle that draws the eye to a button: the object's own tween (the
// wiggle, a TweenPlayer set up in the scene) plays for timerFloat seconds with
// the object turned to -10 degrees, then the object rests upright for 20 s, and
// so on while it stays active. The rest is always 20 s. Made inactive during a
// wiggle, the time then left is the length of the wiggles that follow.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/routine.h"

class ShakingScript final : public vh::Component {
 public:
  float timerFloat = 20;

  static void fields(vh::Fields<ShakingScript>& f) { f("timerFloat", &ShakingScript::timerFloat); }

  void onActivate() override;
  void onFrame() override;

  bool wiggling() const { return StartAnim; }

 private:
  vh::Routine restAndWiggleAgain();
  void turn(float degrees);
  float tempTime = 0;
  bool StartAnim = false;
};
