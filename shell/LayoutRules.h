// The loading screens' and covers' own reading of the device orientation. Each
// keeps a landscape and a portrait copy and follows the device by these rules,
// not by the main-screen controller's layout flag:
//  - ruleA (a cover shown at once): landscape or portrait by the reading; lying
//    flat or unknown, by the screen's shape;
//  - RotationFollow (rule B, every frame): switches once per change between a
//    landscape reading and a portrait or flat one; unknown changes nothing;
//  - loadPanelFor (the loading scene's panels): landscape or portrait by the
//    reading; flat or unknown leaves the panels as they are.
#pragma once

#include <optional>

#include "platform/device.h"
#include "platform/fields.h"

namespace layout_rules {

// True: the portrait copy.
bool ruleA(const vh::Device& device);

std::optional<bool> loadPanelFor(vh::DeviceOrientation o);

struct RotationFollow {
  bool portraitcheck = false;
  bool landscapecheck = false;
  // The copy to switch to now (true: portrait), or nothing to do.
  std::optional<bool> step(vh::DeviceOrientation o);
};

// Shows the landscape or the portrait copy and hides the other.
void show(const vh::ObjectRef& landscape, const vh::ObjectRef& portrait, bool portraitShown);

}  // namespace layout_rules
