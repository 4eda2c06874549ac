/*
 * Lays out, lists and taps the UI elements of one engine. frame() steps the tweens and then writes
 * layout offsets through place(), while drawList() walks the same tree with collect() and rebuilds
 * nodes_ with transforms, alpha and clipping. Taps and scrolling make that list first and read it
 * backwards, so what is drawn last is asked first. Since nodes_ is cleared and refilled by these
 * calls, a UiNode pointer or reference holds only until the next frame() or drawList().
 */
#include "platform/ui.h"

#include <algorithm>
#include <unordered_map>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text_measure.h"
#include "platform/tween.h"
#include "platform/ui_button.h"
#include "platform/ui_group.h"
#include "platform/ui_image.h"
#include "platform/ui_rect.h"
#include "platform/ui_scroll_list.h"
#include "platform/ui_text.h"

namespace vh {

UiSystem& UiSystem::of(Engine& engine) {
  if (UiSystem* ui = engine.addOn<UiSystem>()) return *ui;
  missingAddOn("UiSystem");
}

UiSystem* UiSystem::find(const Engine* engine) { return engine ? engine->addOn<UiSystem>() : nullptr; }

UiSystem::UiSystem(Engine& engine)
    : engine_(&engine),
      tweens_(std::make_unique<Tweens>(engine)),
      measurer_(makeTextMeasurer()),
      audio_(std::make_unique<RecordingAudioOut>(engine)) {}

UiSystem::~UiSystem() = default;

void UiSystem::setMeasurer(std::unique_ptr<TextMeasurer> m) {
  if (m) measurer_ = std::move(m);
}

void UiSystem::setAudio(std::unique_ptr<AudioOut> out) {
  if (out) audio_ = std::move(out);
}

// ---- screen

float UiSystem::unitsPerPixel(const Device& d) {
  // At least 1, so a screen size of zero cannot divide by zero. On a 1080 x 1920 screen the
  // shorter side, 1080 pixels, spans kReferenceShortSide units, and the same holds when it is
  // turned.
  const int shortSide = std::max(1, std::min(d.screenWidth, d.screenHeight));
  return kReferenceShortSide / static_cast<float>(shortSide);
}

UiPoint UiSystem::screenUnits(const Device& d) {
  const float k = unitsPerPixel(d);
  return {std::max(1, d.screenWidth) * k, std::max(1, d.screenHeight) * k};
}

// World space has its origin at the screen's centre with y upwards; pixels start at the top left
// with y downwards. On a 1080 x 1920 screen pixel (540, 960) maps to (0, 0) and pixel (0, 0) to
// (-540k, 960k).
UiPoint UiSystem::pixelToWorld(float px, float py) const {
  const Device& d = engine_->device();
  const float k = unitsPerPixel(d);
  return {(px - d.screenWidth * 0.5f) * k, (d.screenHeight * 0.5f - py) * k};
}

UiPoint UiSystem::worldToPixel(UiPoint w) const {
  const Device& d = engine_->device();
  const float k = unitsPerPixel(d);
  return {w.x / k + d.screenWidth * 0.5f, d.screenHeight * 0.5f - w.y / k};
}

// ---- layout and drawing order

void UiSystem::frame() {
  // Tweens go first, so the layout below uses the positions they have just set.
  tweens_->step(engine_->time().time);
  // The last draw list may name objects this frame destroys: it is made anew
  // when asked for (the window asks every frame it draws, taps ask at once).
  nodes_.clear();
  layout();
}

namespace {

// Lays an object out in its parent's box: writes its layout offset and returns
// the box its children are laid out in; *local and *origin get its own rectangle
// and its pivot in the parent's space.
UiBox laidOut(GameObject& o, const UiRect* rect, const UiBox& parentBox, UiBox& local, UiPoint& origin) {
  Transform& t = o.transform();
  if (!rect) {
    // Children of a plain object are laid out in a screen-sized box around it.
    const float w = parentBox.width(), h = parentBox.height();
    // An empty rectangle at the object's own position. In a 400 x 200 parent box its children get
    // the box from (-200, -100) to (200, 100).
    local = {0, 0, 0, 0};
    origin = {t.position.x, t.position.y};
    return {-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f};
  }
  const AnchorLayout l = layoutInParent(parentBox, {rect->anchorMin.x, rect->anchorMin.y},
                                        {rect->anchorMax.x, rect->anchorMax.y}, {rect->pivot.x, rect->pivot.y},
                                        {rect->size.x, rect->size.y}, {t.position.x, t.position.y});
  t.layoutOffset.x = l.reference.x;
  t.layoutOffset.y = l.reference.y;
  local = l.local;
  origin = l.origin;
  return l.local;
}

// The per-frame layout: offsets and list rows only, no world maps and no draw
// list, so a frame costs two look-ups an object.
void place(GameObject& o, const UiBox& parentBox) {
  if (!o.activeSelf() || o.pendingDestroy()) return;
  UiBox local;
  UiPoint origin;
  const UiBox box = laidOut(o, o.getComponent<UiRect>(), parentBox, local, origin);
  if (auto* list = o.getComponent<UiScrollList>(); list && list->enabled()) list->layoutRows();
  for (const auto& child : o.children()) place(*child, box);
}

}  // namespace

void UiSystem::layout() {
  const UiBox screen = screenBox(*engine_);
  for (const auto& root : engine_->roots()) place(*root, screen);
  for (const auto& root : engine_->persistentRoots()) place(*root, screen);
}

const std::vector<UiNode>& UiSystem::drawList() {
  nodes_.clear();
  const UiBox screen = screenBox(*engine_);
  for (const auto& root : engine_->roots()) {
    collect(*root, Affine2{}, screen, 1, true, true, false, {}, 0);
  }
  for (const auto& root : engine_->persistentRoots()) {
    collect(*root, Affine2{}, screen, 1, true, true, false, {}, 0);
  }
  // What stands on top, last; one met inside another on top is drawn in its place.
  collectingOnTop_ = true;
  for (std::size_t i = 0; i < onTop_.size(); ++i) {
    const OnTop t = onTop_[i];
    collect(*t.object, t.parentToWorld, t.parentBox, t.alpha, t.interactable, t.blocks, t.clipped, t.clip, t.depth);
  }
  collectingOnTop_ = false;
  onTop_.clear();
  return nodes_;
}

void UiSystem::collect(GameObject& o, const Affine2& parentToWorld, const UiBox& parentBox, float alpha,
                       bool interactable, bool blocks, bool clipped, UiBox clip, int depth) {
  if (!o.activeSelf() || o.pendingDestroy()) return;
  UiGroup* g = o.getComponent<UiGroup>();
  if (g && !g->enabled()) g = nullptr;
  // Set aside with the state inherited from above, before this group's own alpha and flags are
  // applied; the second pass enters here again and applies them once.
  if (g && g->onTop && !collectingOnTop_) {
    onTop_.push_back({&o, parentToWorld, parentBox, alpha, interactable, blocks, clipped, clip, depth});
    return;
  }
  const Transform& t = o.transform();
  UiNode n;
  n.object = &o;
  n.depth = depth;
  n.rect = o.getComponent<UiRect>();
  UiPoint origin;
  const UiBox box = laidOut(o, n.rect, parentBox, n.local, origin);  // what children are laid out in
  n.toWorld = parentToWorld * Affine2::trs(origin.x, origin.y, t.rotation, t.scale.x, t.scale.y);

  // The return drops the children too. An object without a UiRect has no rectangle to test, so the
  // walk goes on into it.
  if (clipped && n.rect && !n.toWorld.bounds(n.local).overlaps(clip)) return;  // outside its list's view

  if (g) {
    // Each level works on its own copy of these values, so siblings are unaffected: alpha 0.5
    // inside alpha 0.5 gives 0.25.
    alpha *= g->alpha;
    interactable = interactable && g->interactable;
    blocks = blocks && g->blocksTaps;
  }
  n.alpha = alpha;
  n.interactable = interactable;
  n.blocksTaps = blocks;
  n.clipped = clipped;
  n.clip = clip;
  n.image = o.getComponent<UiImage>();
  n.text = o.getComponent<UiText>();
  n.button = o.getComponent<UiButton>();
  n.particles = o.getComponent<ParticleBurst>();
  n.animation = o.getComponent<AnimationPlayer>();
  UiScrollList* list = o.getComponent<UiScrollList>();

  // An object with none of these gets no entry, so nodeOf() gives nullptr for it, but its children
  // are still walked.
  const bool drawable = n.rect || n.image || n.text || n.button || n.particles;
  const Affine2 toWorld = n.toWorld;
  if (drawable) nodes_.push_back(n);

  if (list && list->enabled()) list->layoutRows();
  UiMask* mask = o.getComponent<UiMask>();
  if ((list && list->enabled()) || (mask && mask->enabled() && n.rect)) {
    // The node is already stored, so the new clip holds for the children and not for the list or
    // mask itself. It is the element's bounding box in world space, cut by the clip around it when
    // one is nested in another.
    const UiBox view = toWorld.bounds(box);
    clip = clipped ? clip.intersect(view) : view;
    clipped = true;
  }
  for (const auto& child : o.children()) {
    collect(*child, toWorld, box, alpha, interactable, blocks, clipped, clip, depth + 1);
  }
}

const UiNode* UiSystem::nodeOf(const GameObject& object) const {
  for (const auto& n : nodes_) {
    if (n.object == &object) return &n;
  }
  return nullptr;
}

UiPoint UiSystem::worldCentre(const GameObject& object) {
  drawList();
  if (const UiNode* n = nodeOf(object)) return n->toWorld.apply(n->local.centre());
  const Vec3 p = object.worldPosition();
  return {p.x, p.y};
}

// ---- taps

bool groupsForbidTaps(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    // One such group is enough: an interactable group nearer to the object does not lift the ban.
    if (auto* g = o->getComponent<UiGroup>(); g && g->enabled() && !g->interactable) return true;
  }
  return false;
}

namespace {
bool catchesTaps(const UiNode& n) {
  // A group that lets taps through overrules the button, image and text below it. A button that is
  // enabled but not interactable still catches the tap.
  if (!n.blocksTaps) return false;
  if (n.button && n.button->enabled()) return true;
  if (n.image && n.image->enabled() && n.image->blocksTaps) return true;
  if (n.text && n.text->enabled() && n.text->blocksTaps) return true;
  return false;
}
}  // namespace

TapResult UiSystem::hit(UiPoint world, bool click) {
  drawList();
  TapResult r;
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& n = *it;
    if (!catchesTaps(n)) continue;
    if (n.clipped && !n.clip.contains(world)) continue;
    // Tested in the element's own space, so a rotated element is hit by its real rectangle and not
    // by its bounding box.
    const UiPoint local = n.toWorld.inverse().apply(world);
    if (!n.local.contains(local) || n.local.width() <= 0 || n.local.height() <= 0) continue;
    r.target = n.object;
    // The element or the nearest button above it takes the tap.
    for (GameObject* o = n.object; o; o = o->parent()) {
      if (auto* b = o->getComponent<UiButton>(); b && b->enabled()) {
        if (b->interactable && !groupsForbidTaps(*o)) r.button = b;
        // The nearest enabled button decides. If it is not interactable the search ends here and
        // r.button stays null: the tap is swallowed, not passed to a button further up.
        break;
      }
    }
    break;
  }
  // The click comes after the walk, because a click handler may ask for a new draw list, which
  // would pull the entries away from under the loop.
  if (click && r.button) {
    r.clicked = true;
    r.button->click();
  }
  return r;
}

TapResult UiSystem::hitTest(UiPoint world) { return hit(world, false); }
TapResult UiSystem::tapAt(UiPoint world) { return hit(world, true); }

TapResult UiSystem::tap(GameObject& object) {
  TapResult r;
  auto* b = object.getComponent<UiButton>();
  if (!b) {
    r.error = object.path() + " has no button";
    return r;
  }
  if (!object.activeInHierarchy() || !b->enabled()) {
    r.error = object.path() + " is not shown";
    return r;
  }
  if (!b->interactable || groupsForbidTaps(object)) {
    r.error = object.path() + " is not interactable";
    return r;
  }
  drawList();
  const UiNode* n = nodeOf(object);
  if (!n) {
    r.error = object.path() + " is outside its list's view";
    return r;
  }
  if (n->local.width() <= 0 || n->local.height() <= 0) {
    r.error = object.path() + " has no area to tap";
    return r;
  }
  const UiPoint centre = n->toWorld.apply(n->local.centre());
  // The centre is worked out before this call: hit() makes a new draw list, after which n no
  // longer points to a valid entry.
  TapResult h = hit(centre, false);
  // A label inside the button may be the target, so the buttons are compared and not the elements.
  if (h.button != b) {
    r.error = object.path() + " is covered by " + (h.target ? h.target->path() : std::string("nothing"));
    return r;
  }
  r.button = b;
  r.target = h.target;
  r.clicked = true;
  b->click();
  return r;
}

bool UiSystem::scrollAt(UiPoint world, float units) {
  drawList();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    // Goes from the entry up through its parents, so a point over a row finds the list around it.
    // The nearest list is tried first, and at most one list moves per call.
    for (GameObject* o = it->object; o; o = o->parent()) {
      auto* list = o->getComponent<UiScrollList>();
      if (!list || !list->enabled()) continue;
      const UiNode* ln = nodeOf(*o);
      if (!ln) continue;
      if (!ln->toWorld.bounds(ln->local).contains(world)) continue;
      list->scrollBy(units);
      return true;
    }
  }
  return false;
}

}  // namespace vh
