// A colour that pulses on the image of its own object: origColor at even
// seconds of game time, blinkColor at odd ones, in a triangle wave between.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class ColorPulse final : public vh::Component {
 public:
  vh::Color origColor{1, 1, 1, 1};
  vh::Color blinkColor{1, 1, 1, 1};

  static void fields(vh::Fields<ColorPulse>& f) {
    f("origColor", &ColorPulse::origColor)("blinkColor", &ColorPulse::blinkColor);
  }

  void onFrame() override;

  // How far from origColor towards blinkColor at `seconds`: 0 at even seconds,
  // 1 at odd ones.
  static float blend(double seconds);
};
