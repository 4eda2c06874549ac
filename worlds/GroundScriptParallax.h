// The exploration's walking scenery, on "Exploration/.../Scenery": characters
// that walk on a horizontal scene in three layers (ground, clouds, buildings),
// each scrolling at its own speed, one tile set per layout. "OnStartAnimWalk"
// starts it, "OnStopAnimation" stops it where it is; becoming active stops it.
// Only the layout in force moves. A tile that has left far enough to the left
// (its position + W at or below 200 in landscape, 40 in portrait; W the screen's
// width in UI units, so the same at any window size) rejoins behind the tile
// recycled before it, 50 units overlapped; a cloud rejoins at W. Turning the
// device (or a window becoming wider than tall, or the other way) while walking
// brings every ground and building tile back to its first position.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class AnimationPlayer;
class UiRect;
}  // namespace vh

class GroundScriptParallax final : public vh::Component {
 public:
  std::vector<vh::Ref<vh::AnimationPlayer>> char_;
  std::vector<vh::Ref<vh::UiRect>> groundObjLandscape, groundObjPort;
  std::vector<vh::ObjectRef> CloudsLandscape, CloudsPort;
  std::vector<vh::Ref<vh::UiRect>> builingLandscape, builingPortrait;
  float RoadSpeed = 0, CloudSpeed = 0, buildingSpeed = 0;  // units per second (negative: leftwards)
  bool OnStartAnimation = false;

  static void fields(vh::Fields<GroundScriptParallax>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFirstFrame() override;
  void onFrame() override;

  // One layer's step, the rule without a scene: every tile i in order whose
  // x + screenWidth <= threshold moves to x[last] + (width[i] - 50) and becomes
  // `last`; then every tile moves by dx. Returns the new `last`.
  static std::size_t stepTiles(std::vector<float>& x, const std::vector<float>& width, std::size_t last,
                               float screenWidth, float threshold, float dx);
  // Clouds: each whose x + screenWidth <= threshold moves to screenWidth; then all move by dx.
  static void stepClouds(std::vector<float>& x, float screenWidth, float threshold, float dx);

  bool portraitInForce() const { return portraitcheck; }

 private:
  struct Layer {
    std::vector<vh::Ref<vh::UiRect>>* tiles = nullptr;
    std::vector<float> start;  // each tile's x at the first frame
    std::size_t last = 0;      // the tile recycled last
  };
  void startWalking();
  void stopWalking();
  void play(const char* state);
  void realign();
  void moveLayer(Layer& layer, float speed, float screenWidth, float threshold);
  void moveClouds(std::vector<vh::ObjectRef>& clouds, float screenWidth, float threshold);

  Layer numRail1, numRail2, numBuildingLand, numBuildingPort;  // landscape/portrait ground, buildings
  bool portraitcheck = false, landscapecheck = false;
  bool firstFrameDone_ = false;
  std::vector<float> x_, width_;  // scratch of one layer's step
};
