// A business icon's idle animation: the state "Anim" of the animation player on
// the same object, played at random whole intervals of 3 to 7 seconds.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class IconAnimScript : public vh::Component {
 public:
  static void fields(vh::Fields<IconAnimScript>&) {}

  void onFirstFrame() override;

 private:
  vh::Routine OnAnimate();
};
