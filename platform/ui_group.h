// UiGroup: settings for everything under one object. Alphas multiply down the
// tree; a group that is not interactable makes the buttons under it untappable,
// and one that does not block taps lets taps pass through its elements. A group
// "onTop" is drawn, and tapped, over everything else in the scene, wherever its
// object stands (a message box that any panel may raise).
//
// UiMask: what lies under its object is drawn, and can be tapped, only inside the
// object's rectangle (a ticker's bar, a window onto a scene).
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {

class UiGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksTaps = true;
  bool onTop = false;

  static void fields(Fields<UiGroup>& f) {
    f("alpha", &UiGroup::alpha)("interactable", &UiGroup::interactable)("blocksTaps", &UiGroup::blocksTaps)(
        "onTop", &UiGroup::onTop);
  }
};

class UiMask final : public Component {};

}  // namespace vh
