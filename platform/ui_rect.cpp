/*
 * Resolves a UI rectangle against its parent's box, recursing up the tree until the root, or a
 * parent without a UiRect, brings in the screen's box.
 */
#include "platform/ui_rect.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace vh {

VH_COMPONENT(UiRect);

UiBox screenBox(const Engine& engine) {
  const UiPoint s = UiSystem::screenUnits(const_cast<Engine&>(engine).device());
  return {-s.x * 0.5f, -s.y * 0.5f, s.x * 0.5f, s.y * 0.5f};
}

UiBox childBoxOf(const GameObject& parent) {
  if (const auto* r = parent.getComponent<UiRect>()) return r->localBox();
  return screenBox(parent.engine());
}

AnchorLayout UiRect::resolve() const {
  const GameObject& o = gameObject();
  const UiBox parentBox = o.parent() ? childBoxOf(*o.parent()) : screenBox(o.engine());
  const Vec3& p = o.transform().position;
  // With a parent box from x -480 to 480, both x anchors at 1 and position x -20, the reference is
  // 480 and the pivot lands at 460.
  return layoutInParent(parentBox, {anchorMin.x, anchorMin.y}, {anchorMax.x, anchorMax.y}, {pivot.x, pivot.y},
                        {size.x, size.y}, {p.x, p.y});
}

void UiRect::updateLayoutOffset() {
  const AnchorLayout l = resolve();
  Vec3& off = gameObject().transform().layoutOffset;
  // The reference, not l.origin, because the origin already includes the transform's position.
  off.x = l.reference.x;
  off.y = l.reference.y;
}

void UiRect::onCreate() {
  UiSystem::of(engine());
  updateLayoutOffset();
}

}  // namespace vh
