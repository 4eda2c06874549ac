// The tutorial's pulsing pointer: as it becomes active its scale is 1 at once,
// then it breathes between 1 and 0.8, half a second each way, linearly, for 999
// swings. The pulse ends with the arrow's object (tweens end on deactivation).
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class ArrowLocation final : public vh::Component {
 public:
  static void fields(vh::Fields<ArrowLocation>&) {}
  void onActivate() override;
};
