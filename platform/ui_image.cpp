/*
 * Converts between the fillMethod string, which is the stored field, and FillMethod, and clamps
 * the fill amount to 0..1 on creation and in its setter.
 */
#include "platform/ui_image.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"

namespace vh {

VH_COMPONENT(UiImage);

FillMethod UiImage::fill() const {
  if (fillMethod == "horizontal") return FillMethod::Horizontal;
  if (fillMethod == "vertical") return FillMethod::Vertical;
  if (fillMethod == "radial") return FillMethod::Radial;
  return FillMethod::None;
}

std::string_view fillMethodName(FillMethod m) {
  switch (m) {
    case FillMethod::Horizontal: return "horizontal";
    case FillMethod::Vertical: return "vertical";
    case FillMethod::Radial: return "radial";
    case FillMethod::None: break;
  }
  return "none";
}

void UiImage::setFill(FillMethod m) { fillMethod = std::string(fillMethodName(m)); }

void UiImage::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::onCreate() {
  // The round trip finds unknown names: "diagonal" falls back to None, whose name "none" differs,
  // so it is logged.
  if (fillMethod != fillMethodName(fill())) {
    logLine("UiImage on " + gameObject().path() + ": unknown fillMethod \"" + fillMethod + "\", drawn whole");
  }
  fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace vh
