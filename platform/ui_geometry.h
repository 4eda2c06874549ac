// Plain 2-D geometry for the UI model: points, boxes and affine maps between an
// element's own space and the screen's world space. Value types, no state.
//
// World space is in layout units: the origin at the centre of the screen, x to
// the right, y up. One unit is screenShortSide / kReferenceShortSide pixels, so a
// layout written for 960 x 540 fills a landscape screen of any size.
#pragma once

#include <algorithm>
#include <cmath>

namespace vh {

inline constexpr float kReferenceShortSide = 540.0f;

struct UiPoint {
  float x = 0, y = 0;
  friend bool operator==(const UiPoint&, const UiPoint&) = default;
};

// An axis-aligned box, min corner first.
struct UiBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  UiPoint centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  bool contains(UiPoint p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool overlaps(const UiBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  UiBox intersect(const UiBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  friend bool operator==(const UiBox&, const UiBox&) = default;
};

// p' = (a c; b d) p + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  // Translation, then a rotation of `degrees` counter-clockwise, then a scale.
  static Affine2 trs(float x, float y, float degrees, float sx, float sy) {
    if (degrees == 0) return {sx, 0, 0, sy, x, y};  // most elements are upright: no trigonometry
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  UiPoint apply(UiPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: first o, then this.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  // The identity stands in for a map that squashes everything to a line.
  Affine2 inverse() const {
    const float det = determinant();
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Degrees the map turns the x axis by.
  float rotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
  float scaleX() const { return std::sqrt(a * a + b * b); }
  float scaleY() const { return std::sqrt(c * c + d * d); }
  // The axis-aligned box around the image of `box`.
  UiBox bounds(const UiBox& box) const {
    const UiPoint p[4] = {apply({box.x0, box.y0}), apply({box.x1, box.y0}), apply({box.x0, box.y1}),
                          apply({box.x1, box.y1})};
    UiBox out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p) {
      out.x0 = std::min(out.x0, q.x);
      out.y0 = std::min(out.y0, q.y);
      out.x1 = std::max(out.x1, q.x);
      out.y1 = std::max(out.y1, q.y);
    }
    return out;
  }
};

// Where anchors put a rectangle inside its parent's box (both in the parent's
// space). The anchors pick a sub-box of the parent by fractions; `size` is added
// to that sub-box's size (so with both anchors equal it is the plain size); the
// pivot, a fraction of the rectangle, sits at the anchors' reference point plus
// `position`.
struct AnchorLayout {
  UiPoint size;       // resolved width and height
  UiPoint reference;  // the anchors' reference point, in the parent's space
  UiPoint origin;     // the pivot, in the parent's space (reference + position)
  UiBox local;        // the rectangle in its own space, the pivot at (0, 0)
};

inline AnchorLayout layoutInParent(const UiBox& parent, UiPoint anchorMin, UiPoint anchorMax, UiPoint pivot,
                                   UiPoint size, UiPoint position) {
  AnchorLayout l;
  const float pw = parent.width(), ph = parent.height();
  l.size = {(anchorMax.x - anchorMin.x) * pw + size.x, (anchorMax.y - anchorMin.y) * ph + size.y};
  const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  l.reference = {parent.x0 + ax * pw, parent.y0 + ay * ph};
  l.origin = {l.reference.x + position.x, l.reference.y + position.y};
  l.local = {-pivot.x * l.size.x, -pivot.y * l.size.y, (1 - pivot.x) * l.size.x, (1 - pivot.y) * l.size.y};
  return l;
}

}  // namespace vh
