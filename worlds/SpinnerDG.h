// The wheel itself, on "SpinHandler" beside the handler and the audio source of
// its spinning sound. Each spin is bought with the ad "WatchSpin": its reward
// ("OnWatchAndSpin") unlocks one spin, however often it arrives; the spin picks
// a segment by weight (the run's one random source), turns both wheels for 5 s
// by `defaultAngle` plus that many segments, then sends "OnCustomeFx" 4 and
// "OnSpinnerGiveReward" with the segment at the pointer. Taps while it turns
// are ignored; a tap while locked asks for another ad.
// Segment k is drawn so that turning the wheel k segments in the turning
// direction (clockwise, the angle falling) brings it to the pointer. The lists
// rotate with each spin and live with the scene: a new load rebuilds them, the
// unlocked spin is lost. A world with no unlocked row loses its last segment
// (its weight becomes 0) until it is loaded again.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class SpinnerDG : public vh::Component {
 public:
  std::vector<float> weightList;  // one weight per segment, in segment order
  float defaultAngle = 1800;      // degrees every spin turns before its segments
  vh::ObjectRef wheelObj, wheelObjPort;

  // Element 0 of prizeList is the segment at the pointer; element i of
  // weightList and prizeList is the segment a turn of i segments brings there.
  std::vector<int> prizeList;
  std::vector<float> angleList;  // defaultAngle + angleUnit * i, never rotated
  float angleUnit = 0;
  bool isRotating = false;
  bool canSpin = false;

  static void fields(vh::Fields<SpinnerDG>& f);

  void onActivate() override;
  void onDeactivate() override;

  void Spin();

 private:
  vh::Routine labelButtons();
  void endSpin();
  void setButtonLabels(const char* text);
  void onWatchAndSpin();
  std::vector<vh::GameObject*> spinButtons() const;
};
