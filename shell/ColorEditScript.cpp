/*
 * Pairs objects with colours by index and applies them once: three objects with two colours leave
 * the third untouched.
 */
#include "shell/ColorEditScript.h"

#include <algorithm>

#include "platform/ui_write.h"

VH_COMPONENT(ColorEditScript);

void ColorEditScript::onFirstFrame() {
  const std::size_t n = std::min(GameObj.size(), GameObjColor.size());
  for (std::size_t i = 0; i < n; ++i) vh::ui::setColor(GameObj[i], GameObjColor[i]);
}
