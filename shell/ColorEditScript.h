// A one-time recolouring: at its first frame each listed image takes the colour
// of the same index (the two lists walked to the shorter; empty entries skipped).
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class ColorEditScript final : public vh::Component {
 public:
  std::vector<vh::ObjectRef> GameObj;
  std::vector<vh::Color> GameObjColor;

  static void fields(vh::Fields<ColorEditScript>& f) {
    f("GameObj", &ColorEditScript::GameObj)("GameObjColor", &ColorEditScript::GameObjColor);
  }

  void onFirstFrame() override;
};
