// Which layout a device reading asks for. The game keeps a landscape and a
// portrait copy of every element; these helpers hold the shared reading of the
// seven orientations, and LayoutFollow shows one copy of a pair by them.
#pragma once

#include "platform/component.h"
#include "platform/device.h"
#include "platform/fields.h"

namespace vh {

inline bool isLandscapeReading(DeviceOrientation o) {
  return o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight;
}
inline bool isPortraitReading(DeviceOrientation o) {
  return o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown;
}
inline bool screenIsWide(const Device& d) { return d.screenWidth > d.screenHeight; }

// The reading a window of this shape gives: landscape when wider than high.
inline DeviceOrientation readingForShape(int width, int height) {
  return width > height ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

// Shows `landscape` or `portrait` and hides the other. At its first frame:
// landscape for a landscape reading, portrait for a portrait one, and by the
// screen's shape for any other (flat or unknown). Afterwards it switches only on
// a landscape or portrait reading; a device laid flat keeps the layout it had.
class LayoutFollow final : public Component {
 public:
  ObjectRef landscape;
  ObjectRef portrait;

  static void fields(Fields<LayoutFollow>& f) {
    f("landscape", &LayoutFollow::landscape)("portrait", &LayoutFollow::portrait);
  }

  void onFirstFrame() override;
  void onFrame() override;
  bool showingPortrait() const { return portraitShown_; }

 private:
  void show(bool portrait);
  bool portraitShown_ = false;
  bool chosen_ = false;
};

}  // namespace vh
