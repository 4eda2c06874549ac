/*
 * Recolours its own object every frame by mixing two colours with a weight taken from game time.
 */
#include "shell/ColorPulse.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/ui_write.h"

VH_COMPONENT(ColorPulse);

float ColorPulse::blend(double seconds) {
  // At 0.5 s this gives 1 - |0.5 - 1| = 0.5, at 1 s it gives 1, and at 1.75 s it gives 0.25.
  return static_cast<float>(1 - std::fabs(std::fmod(seconds, 2.0) - 1));
}

void ColorPulse::onFrame() {
  const float x = blend(time().time);
  const auto mix = [x](float a, float b) { return a + (b - a) * x; };
  vh::ui::setColor(&gameObject(), vh::Color{mix(origColor.r, blinkColor.r), mix(origColor.g, blinkColor.g),
                                            mix(origColor.b, blinkColor.b), mix(origColor.a, blinkColor.a)});
}
