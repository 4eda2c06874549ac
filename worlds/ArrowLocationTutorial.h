// A tutorial pointer that waits: hidden at its first frame, it moves after 1 s to
// the height of `arrowObj` (its own horizontal position kept) and shows.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class ArrowLocationTutorial final : public vh::Component {
 public:
  vh::ObjectRef arrowObj;  // the object whose local height the arrow takes

  static void fields(vh::Fields<ArrowLocationTutorial>& f) { f("arrowObj", &ArrowLocationTutorial::arrowObj); }
  void onFirstFrame() override;

 private:
  vh::Routine placeAfterASecond();
};
