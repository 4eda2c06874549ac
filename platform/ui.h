// UiSystem: the UI of one engine, shared by headless runs and the window.
//
// The model's components: UiRect (layout), UiImage, UiText (rich_text.h for the
// markup), UiButton (ui_actions.h for clicks bound in scenes), UiGroup, UiMask,
// UiScrollList, LayoutFollow (orientation.h), AnimationPlayer and ParticleBurst
// (animation.h), AudioSource (audio.h), TweenPlayer; tweens in tween.h.
//
// - An engine add-on (platform/add_ons.h): installed with the engine, found by
//   UiSystem::of(engine), destroyed with the engine. Once per frame (frame(), the
//   add-on step after the routines) it steps tweens and brings the elements' layout
//   offsets and list rows up to date. That step builds no draw list: drawList()
//   walks the shown elements when asked (the window asks once a frame, taps and hit
//   tests ask at once).
// - drawList() is every shown element in drawing order: depth first, parent before
//   children, siblings in order, the scene's roots before the persistent ones, so
//   later entries are drawn over earlier ones. Rows of a scrolling list outside its
//   view are left out. An object whose UiGroup is "onTop" comes, with everything
//   under it, after all the rest (in the order such objects are met): a message
//   box that any panel may raise is drawn, and tapped, over that panel.
// - A tap at a point goes to the topmost element under it that catches taps
//   (images and labels that block taps, buttons); when that element is, or lies
//   inside, an interactable button, the button is clicked. Anything else there
//   (a panel) swallows the tap.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/ui_geometry.h"

namespace vh {

class Engine;
class GameObject;
class UiImage;
class UiText;
class UiButton;
class UiRect;
class UiScrollList;
class ParticleBurst;
class AnimationPlayer;
class Tweens;
class AudioOut;
class TextMeasurer;

struct UiNode {
  GameObject* object = nullptr;
  Affine2 toWorld;      // the element's own space to world space
  UiBox local;          // its rectangle in its own space (empty without a UiRect)
  float alpha = 1;      // the product of the group alphas above and on it
  bool interactable = true;  // no group above forbids taps on buttons
  bool blocksTaps = true;    // no group above lets taps through
  bool clipped = false;      // cut to `clip` (inside a scrolling list)
  UiBox clip;                // in world space
  int depth = 0;
  UiRect* rect = nullptr;
  UiImage* image = nullptr;
  UiText* text = nullptr;
  UiButton* button = nullptr;
  ParticleBurst* particles = nullptr;
  AnimationPlayer* animation = nullptr;

  UiBox worldBounds() const { return toWorld.bounds(local); }
};

struct TapResult {
  bool clicked = false;
  UiButton* button = nullptr;     // the button clicked
  GameObject* target = nullptr;   // the element that caught the tap (nullptr: empty space)
  std::string error;              // for tap(object): why it could not be tapped
};

class UiSystem {
 public:
  // The engine's UI; aborts with a log line when installAddOns did not run.
  static UiSystem& of(Engine& engine);
  // nullptr when the engine has no UI installed.
  static UiSystem* find(const Engine* engine);

  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Engine& engine() const { return *engine_; }

  // ---- screen: pixels of the device's screen and layout units
  static float unitsPerPixel(const Device& d);
  static UiPoint screenUnits(const Device& d);
  UiPoint pixelToWorld(float px, float py) const;
  UiPoint worldToPixel(UiPoint world) const;

  // ---- the elements
  const std::vector<UiNode>& drawList();
  // The entry of an object in the last drawList() made since the frame began,
  // nullptr when it is not drawn (or no list was made this frame).
  const UiNode* nodeOf(const GameObject& object) const;
  // World-space centre of an object's rectangle (its pivot without one).
  UiPoint worldCentre(const GameObject& object);

  // ---- taps
  // What a tap at a world point would hit, without clicking.
  TapResult hitTest(UiPoint world);
  TapResult tapAt(UiPoint world);
  TapResult tapPixel(float px, float py) { return tapAt(pixelToWorld(px, py)); }
  // The driver's tap: clicks the button on `object` exactly when a real tap at its
  // centre would; otherwise error says why not (no button, not shown, not
  // interactable, covered, outside its list's view).
  TapResult tap(GameObject& object);

  // ---- scrolling: moves the list under a world point by `units` (positive shows later rows)
  bool scrollAt(UiPoint world, float units);

  // ---- services
  Tweens& tweens() { return *tweens_; }
  TextMeasurer& measurer() { return *measurer_; }
  void setMeasurer(std::unique_ptr<TextMeasurer> m);
  AudioOut& audio() { return *audio_; }
  // The window backend plays sound through its own output; headless runs record.
  void setAudio(std::unique_ptr<AudioOut> out);

  // The per-frame step (called by the engine's frame hook): tweens, then layout().
  void frame();
  // Brings layout offsets and scrolling lists up to date (also done by drawList()).
  void layout();

 private:
  void collect(GameObject& o, const Affine2& parentToWorld, const UiBox& parentBox, float alpha, bool interactable,
               bool blocks, bool clipped, UiBox clip, int depth);
  TapResult hit(UiPoint world, bool click);

  Engine* engine_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<TextMeasurer> measurer_;
  std::unique_ptr<AudioOut> audio_;
  std::vector<UiNode> nodes_;
  // The "onTop" subtrees met while collecting, collected after everything else.
  struct OnTop {
    GameObject* object;
    Affine2 parentToWorld;
    UiBox parentBox;
    float alpha;
    bool interactable, blocks, clipped;
    UiBox clip;
    int depth;
  };
  std::vector<OnTop> onTop_;
  bool collectingOnTop_ = false;
};

// True when any group on the object or above it forbids taps on buttons.
bool groupsForbidTaps(const GameObject& object);

}  // namespace vh
