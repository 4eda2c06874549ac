/*
 * Picks one of two objects from the device reading: the first frame settles on a side, and later
 * ones call show() only when a reading disagrees with it.
 */
#include "platform/orientation.h"

#include "platform/game_object.h"

namespace vh {

VH_COMPONENT(LayoutFollow);

void LayoutFollow::show(bool p) {
  portraitShown_ = p;
  chosen_ = true;
  if (landscape) landscape->setActive(!p);
  if (portrait) portrait->setActive(p);
}

void LayoutFollow::onFirstFrame() {
  const Device& d = device();
  if (isLandscapeReading(d.orientation)) {
    show(false);
  } else if (isPortraitReading(d.orientation)) {
    show(true);
  } else {
    show(!screenIsWide(d));
  }
}

// chosen_ is tested because portraitShown_ starts false, which alone would pass for landscape
// already showing.
void LayoutFollow::onFrame() {
  const DeviceOrientation o = device().orientation;
  if (isLandscapeReading(o) && (portraitShown_ || !chosen_)) show(false);
  if (isPortraitReading(o) && (!portraitShown_ || !chosen_)) show(true);
}

}  // namespace vh
