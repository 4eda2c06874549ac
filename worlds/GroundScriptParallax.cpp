/*
 * Walks the scenery of the layout in force: each frame it copies a layer's positions into scratch
 * lists, runs a stepping rule that knows no scene objects, and writes the results back. Two
 * messages turn walking on and off. The first frame records where each ground and building tile
 * starts and which layout holds; until then neither realign nor the frame step moves a tile. A
 * turn of the device or window puts those tiles back on the recorded positions, while clouds have
 * no recorded start and stay where they are.
 */
#include "worlds/GroundScriptParallax.h"

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/orientation.h"
#include "platform/ui.h"
#include "platform/ui_rect.h"

VH_COMPONENT(GroundScriptParallax);

namespace {
constexpr float kOverlap = 50;
constexpr float kLandscapeThreshold = 200;
constexpr float kPortraitThreshold = 40;
}  // namespace

void GroundScriptParallax::fields(vh::Fields<GroundScriptParallax>& f) {
  f("char_", &GroundScriptParallax::char_);
  f("groundObjLandscape", &GroundScriptParallax::groundObjLandscape);
  f("groundObjPort", &GroundScriptParallax::groundObjPort);
  f("CloudsLandscape", &GroundScriptParallax::CloudsLandscape);
  f("CloudsPort", &GroundScriptParallax::CloudsPort);
  f("builingLandscape", &GroundScriptParallax::builingLandscape);
  f("builingPortrait", &GroundScriptParallax::builingPortrait);
  f("RoadSpeed", &GroundScriptParallax::RoadSpeed);
  f("CloudSpeed", &GroundScriptParallax::CloudSpeed);
  f("buildingSpeed", &GroundScriptParallax::buildingSpeed);
  f("OnStartAnimation", &GroundScriptParallax::OnStartAnimation);
}

// With a screen of 1000 and a threshold of 200, a tile at -810 gives 190 and is recycled; if the
// last tile stands at 900 and the moved one is 1000 wide, it lands on 900 + 950 = 1850. Updating
// `last` inside the loop lets a second tile that leaves in the same step queue behind the first.
// The `last < n` test keeps a stale index from reading past the list.
std::size_t GroundScriptParallax::stepTiles(std::vector<float>& x, const std::vector<float>& width, std::size_t last,
                                            float screenWidth, float threshold, float dx) {
  const std::size_t n = x.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (x[i] + screenWidth <= threshold && last < n) {
      x[i] = x[last] + (width[i] - kOverlap);
      last = i;
    }
  }
  // The shift comes after the recycling and is the same for each tile, so the spacing just set is
  // kept at any frame time.
  for (float& v : x) v += dx;
  return last;
}

void GroundScriptParallax::stepClouds(std::vector<float>& x, float screenWidth, float threshold, float dx) {
  for (float& v : x) {
    if (v + screenWidth <= threshold) v = screenWidth;
    v += dx;
  }
}

void GroundScriptParallax::onActivate() {
  OnStartAnimation = false;
  // The layers point at this component's own lists; onFirstFrame dereferences the pointers, so
  // they must be set before it runs.
  numRail1.tiles = &groundObjLandscape;
  numRail2.tiles = &groundObjPort;
  numBuildingLand.tiles = &builingLandscape;
  numBuildingPort.tiles = &builingPortrait;
  listenFor<int>("OnStartAnimWalk", [this](int) { startWalking(); });
  listenFor<int>("OnStopAnimation", [this](int) { stopWalking(); });
}

void GroundScriptParallax::onDeactivate() {
  stopListening("OnStartAnimWalk");
  stopListening("OnStopAnimation");
}

void GroundScriptParallax::play(const char* state) {
  for (const vh::Ref<vh::AnimationPlayer>& c : char_) {
    if (c && c->gameObject().activeInHierarchy()) c->play(state);
  }
}

void GroundScriptParallax::onFirstFrame() {
  play("Stop");
  for (Layer* layer : {&numRail1, &numRail2, &numBuildingLand, &numBuildingPort}) {
    layer->start.clear();
    // An empty reference still gets an entry, 0, so that start[i] keeps belonging to tile i.
    for (const vh::Ref<vh::UiRect>& t : *layer->tiles) layer->start.push_back(t ? t->gameObject().transform().position.x : 0);
    // The end of the list counts as the tile recycled last, so the first tile to leave joins
    // behind it: the lists are taken to run from left to right.
    layer->last = layer->tiles->empty() ? 0 : layer->tiles->size() - 1;
  }
  const vh::Device& d = device();
  // A clear orientation reading decides; the window's shape is asked when the reading is neither
  // landscape nor portrait.
  const bool landscape = vh::isLandscapeReading(d.orientation) ||
                         (!vh::isPortraitReading(d.orientation) && vh::screenIsWide(d));
  landscapecheck = landscape;
  portraitcheck = !landscape;
  firstFrameDone_ = true;
}

void GroundScriptParallax::startWalking() {
  // Set before realign, which returns at once while the flag is off.
  OnStartAnimation = true;
  play("Walk");
  realign();
}

void GroundScriptParallax::stopWalking() {
  OnStartAnimation = false;
  play("Stop");
}

// Walking starts, or the layout turns, from the first positions (clouds keep theirs).
void GroundScriptParallax::realign() {
  if (!OnStartAnimation || !firstFrameDone_) return;
  // play skips inactive characters, so those that have become active since the walk began get
  // their state here.
  play("Walk");
  for (Layer* layer : {&numRail1, &numRail2, &numBuildingLand, &numBuildingPort}) {
    // Goes back together with the positions; an index from the old arrangement would send the next
    // recycled tile behind one that is no longer at the end.
    layer->last = layer->tiles->empty() ? 0 : layer->tiles->size() - 1;
    for (std::size_t i = 0; i < layer->tiles->size() && i < layer->start.size(); ++i) {
      if (const vh::Ref<vh::UiRect>& t = (*layer->tiles)[i]) t->gameObject().transform().position.x = layer->start[i];
    }
  }
}

void GroundScriptParallax::moveLayer(Layer& layer, float speed, float screenWidth, float threshold) {
  const std::vector<vh::Ref<vh::UiRect>>& tiles = *layer.tiles;
  x_.clear();
  width_.clear();
  for (const vh::Ref<vh::UiRect>& t : tiles) {
    // An empty reference counts as x 0 and width 0, read anew each frame, and is skipped when the
    // results are written back.
    x_.push_back(t ? t->gameObject().transform().position.x : 0);
    width_.push_back(t ? t->size.x : 0);
  }
  // The speed is per second: -100 at a frame of 0.02 s moves the layer by -2. The returned index
  // must be stored, as the next frame's recycling starts from it.
  layer.last = stepTiles(x_, width_, layer.last, screenWidth, threshold, time().dt() * speed);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (tiles[i]) tiles[i]->gameObject().transform().position.x = x_[i];
  }
}

void GroundScriptParallax::moveClouds(std::vector<vh::ObjectRef>& clouds, float screenWidth, float threshold) {
  x_.clear();
  for (const vh::ObjectRef& c : clouds) x_.push_back(c ? c->transform().position.x : 0);
  stepClouds(x_, screenWidth, threshold, time().dt() * CloudSpeed);
  for (std::size_t i = 0; i < clouds.size(); ++i) {
    if (clouds[i]) clouds[i]->transform().position.x = x_[i];
  }
}

void GroundScriptParallax::onFrame() {
  if (!OnStartAnimation || !firstFrameDone_) return;
  const vh::Device& d = device();
  const auto turnTo = [this](bool landscape) {
    realign();
    landscapecheck = landscape;
    portraitcheck = !landscape;
  };
  // Each branch also asks that its layout is not yet in force, because turnTo sends the tiles back
  // to their start; without that test they would jump back on every frame. The orientation reading
  // comes before the window's shape.
  if (vh::isLandscapeReading(d.orientation) && !landscapecheck) {
    turnTo(true);
  } else if (vh::isPortraitReading(d.orientation) && !portraitcheck) {
    turnTo(false);
  } else if (vh::screenIsWide(d) && !landscapecheck) {
    turnTo(true);
  } else if (!vh::screenIsWide(d) && d.screenWidth < d.screenHeight && !portraitcheck) {
    turnTo(false);
  }
  const float w = vh::UiSystem::screenUnits(d).x;
  if (landscapecheck) {
    moveLayer(numRail1, RoadSpeed, w, kLandscapeThreshold);
    moveClouds(CloudsLandscape, w, kLandscapeThreshold);
    moveLayer(numBuildingLand, buildingSpeed, w, kLandscapeThreshold);
  } else {
    moveLayer(numRail2, RoadSpeed, w, kPortraitThreshold);
    moveClouds(CloudsPort, w, kPortraitThreshold);
    moveLayer(numBuildingPort, buildingSpeed, w, kPortraitThreshold);
  }
}
