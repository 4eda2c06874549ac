// UiImage: a sprite (or a flat shape when it has none) filling its UiRect.
//
// - colour tints the sprite; the element draws only while its object is active
//   and the component enabled.
// - fillAmount (0..1) shows part of the image: "horizontal" from the left,
//   "vertical" from the bottom, "radial" clockwise from twelve o'clock;
//   "none" (the default) always shows all of it.
// - preserveAspect keeps the sprite's proportions inside the rectangle.
// - blocksTaps: a shown image catches taps at its rectangle, so a panel above a
//   button keeps the tap from reaching it.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

namespace vh {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UiImage final : public Component {
 public:
  SpriteRef sprite;
  Color color;
  float fillAmount = 1;
  std::string fillMethod = "none";
  bool preserveAspect = false;
  bool blocksTaps = true;
  // The flat look of an image without a sprite: "rect", "rounded" or "circle".
  std::string shape = "rect";

  static void fields(Fields<UiImage>& f) {
    f("sprite", &UiImage::sprite)("color", &UiImage::color)("fillAmount", &UiImage::fillAmount)(
        "fillMethod", &UiImage::fillMethod)("preserveAspect", &UiImage::preserveAspect)(
        "blocksTaps", &UiImage::blocksTaps)("shape", &UiImage::shape);
  }

  void onCreate() override;

  FillMethod fill() const;
  void setFill(FillMethod m);
  // Clamped to 0..1.
  void setFillAmount(float amount);
  float shownFraction() const { return fill() == FillMethod::None ? 1.0f : fillAmount; }
};

std::string_view fillMethodName(FillMethod m);

}  // namespace vh
