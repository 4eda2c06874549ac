// UiRect: the rectangle of a UI element inside its parent.
//
// - The object's transform position is the offset of the rectangle's pivot from
//   the anchors' reference point in the parent's rectangle (see layoutInParent).
//   The UI writes that reference point into transform().layoutOffset, so the
//   object's world position is where its pivot is drawn.
// - size is added to the part of the parent the anchors span: with both anchors
//   equal it is the plain size, with anchors (0, 0)-(1, 1) and size (0, 0) the
//   element is exactly as large as its parent.
// - A parent without a UiRect counts as a box of the screen's size around its origin,
//   so a root element with anchors (0, 0)-(1, 1) fills the screen.
// - Sizes follow the parents at once: resolvedSize() and localBox() are computed
//   from the current parents and screen, never cached.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"
#include "platform/ui_geometry.h"

namespace vh {

class UiRect final : public Component {
 public:
  Vec3 anchorMin{0.5f, 0.5f, 0};
  Vec3 anchorMax{0.5f, 0.5f, 0};
  Vec3 pivot{0.5f, 0.5f, 0};
  Vec3 size{100, 100, 0};

  static void fields(Fields<UiRect>& f) {
    f("anchorMin", &UiRect::anchorMin)("anchorMax", &UiRect::anchorMax)("pivot", &UiRect::pivot)(
        "size", &UiRect::size);
  }

  void onCreate() override;

  // The layout against the parent as it is now.
  AnchorLayout resolve() const;
  UiPoint resolvedSize() const { return resolve().size; }
  // The rectangle in the object's own space, the pivot at (0, 0).
  UiBox localBox() const { return resolve().local; }
  // Refreshes transform().layoutOffset from the current layout.
  void updateLayoutOffset();

  void setAnchors(UiPoint min, UiPoint max) {
    anchorMin = {min.x, min.y, 0};
    anchorMax = {max.x, max.y, 0};
  }
  void setPivot(UiPoint p) { pivot = {p.x, p.y, 0}; }
  void setSize(float w, float h) { size = {w, h, 0}; }
};

// The box a child of `parent` is laid out in, in the parent's own space.
UiBox childBoxOf(const GameObject& parent);
// The box a root (or a child of a non-UI object) is laid out in: the screen.
UiBox screenBox(const Engine& engine);

}  // namespace vh
