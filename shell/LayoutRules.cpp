/*
 * Turns device orientation readings into a choice between a landscape and a portrait copy. Three
 * rules differ in how they treat flat and unknown readings, and show applies the result to a pair
 * of objects.
 */
#include "shell/LayoutRules.h"

#include "platform/orientation.h"
#include "platform/ui_write.h"

namespace layout_rules {

bool ruleA(const vh::Device& device) {
  if (vh::isLandscapeReading(device.orientation)) return false;
  if (vh::isPortraitReading(device.orientation)) return true;
  return !vh::screenIsWide(device);
}

std::optional<bool> loadPanelFor(vh::DeviceOrientation o) {
  if (vh::isLandscapeReading(o)) return false;
  if (vh::isPortraitReading(o)) return true;
  return std::nullopt;
}

// Both flags start false, so the first known reading always reports a switch. Landscape,
// landscape, face up then gives false, nothing, true.
std::optional<bool> RotationFollow::step(vh::DeviceOrientation o) {
  if (o == vh::DeviceOrientation::Unknown) return std::nullopt;
  if (vh::isLandscapeReading(o)) {
    if (landscapecheck) return std::nullopt;
    landscapecheck = true;
    portraitcheck = false;
    return false;
  }
  // Portrait, upside down, or lying flat (face up or down).
  if (portraitcheck) return std::nullopt;
  portraitcheck = true;
  landscapecheck = false;
  return true;
}

void show(const vh::ObjectRef& landscape, const vh::ObjectRef& portrait, bool portraitShown) {
  vh::ui::setShown(landscape, !portraitShown);
  vh::ui::setShown(portrait, portraitShown);
}

}  // namespace layout_rules
