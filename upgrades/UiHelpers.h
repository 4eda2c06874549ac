// The few things the milestone and adviser screens do to their UI objects: write a
// label, show or hide, colour an image, put a sprite, set a group's alpha. Each
// call takes an object that may be null or lack the UI part; then it does nothing.
#pragma once

#include <functional>
#include <string>

#include <vector>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/types.h"

namespace vh {
class UiText;
class UiImage;
class UiButton;
}  // namespace vh

namespace UiHelpers {

void setText(vh::GameObject* label, const std::string& text);
// The first label on the object or anywhere below it, inactive ones included.
vh::UiText* labelIn(vh::GameObject* object);
void setLabelIn(vh::GameObject* object, const std::string& text);
std::string textOf(vh::GameObject* label);
void setShown(vh::GameObject* object, bool shown);
void setColor(vh::GameObject* image, vh::Color color);
void setSprite(vh::GameObject* image, const vh::SpriteRef& sprite);
void setImageEnabled(vh::GameObject* image, bool on);
// The alpha of the group on the object (one is added when it has none).
void setAlpha(vh::GameObject* object, float alpha);
float alphaOf(vh::GameObject* object);
// The button on the object, added when it has none.
vh::UiButton& buttonOf(vh::GameObject& object);
// The child at an index, or null.
vh::GameObject* childAt(vh::GameObject* object, std::size_t index);

// The colours a milestone circle is painted with in a world that recolours them.
struct CircleColors {
  vh::Color activeCircle, activeCircleBoarder, active, smallCircle, smallCircleBoarder, bigCircle, bigCircleBoarder,
      checked;
};
// The eight circle colours of a ladder or of the achievements object, which
// all name them alike.
template <class T>
CircleColors circleColorsOf(const T& t) {
  return {t.color_activeCircle, t.color_activeCircleBoarder, t.color_active,           t.color_smallCircle,
          t.color_smallCircleBoarder, t.color_BigCircle,    t.color_BigCircleBoarder, t.color_Checked};
}
template <class T>
void setCircleColors(T& t, const CircleColors& c) {
  t.color_activeCircle = c.activeCircle;
  t.color_activeCircleBoarder = c.activeCircleBoarder;
  t.color_active = c.active;
  t.color_smallCircle = c.smallCircle;
  t.color_smallCircleBoarder = c.smallCircleBoarder;
  t.color_BigCircle = c.bigCircle;
  t.color_BigCircleBoarder = c.bigCircleBoarder;
  t.color_Checked = c.checked;
}

// Sets up a ladder's gallery circles: each circle's tap runs onTap(index), bound
// once however often the ladder is set up (`wired` remembers), each shows the
// ladder's icon, and with `recolour` each is painted in those colours.
void prepareCircles(const std::vector<vh::ObjectRef>& circles, std::vector<bool>& wired, const vh::SpriteRef& icon,
                    const CircleColors* recolour, const std::function<void(int)>& onTap);

}  // namespace UiHelpers
