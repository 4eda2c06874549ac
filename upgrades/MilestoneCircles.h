// The circles of a milestone ladder's page in the achievements gallery: the
// colours a world may paint them in, and their one-time set-up (tap, icon,
// colours). Plain writes to the UI go through platform/ui_write.h; what is here
// is the circles' own layout (which child is which) and their wiring.
#pragma once

#include <functional>
#include <vector>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/types.h"

namespace vh {
class UiButton;
}  // namespace vh

namespace MilestoneCircles {

// The colours a milestone circle is painted with in a world that recolours them.
struct Colors {
  vh::Color activeCircle, activeCircleBoarder, active, smallCircle, smallCircleBoarder, bigCircle, bigCircleBoarder,
      checked;
};
// The eight circle colours of a ladder or of the achievements object, which
// all name them alike.
template <class T>
Colors colorsOf(const T& t) {
  return {t.color_activeCircle, t.color_activeCircleBoarder, t.color_active,           t.color_smallCircle,
          t.color_smallCircleBoarder, t.color_BigCircle,    t.color_BigCircleBoarder, t.color_Checked};
}
template <class T>
void setColors(T& t, const Colors& c) {
  t.color_activeCircle = c.activeCircle;
  t.color_activeCircleBoarder = c.activeCircleBoarder;
  t.color_active = c.active;
  t.color_smallCircle = c.smallCircle;
  t.color_smallCircleBoarder = c.smallCircleBoarder;
  t.color_BigCircle = c.bigCircle;
  t.color_BigCircleBoarder = c.bigCircleBoarder;
  t.color_Checked = c.checked;
}

// A circle's button; a circle made without one gets one, so its tap can be bound.
vh::UiButton& buttonOf(vh::GameObject& circle);

// The gallery draws a circle as reached (its "Active" child) or ahead of the
// level (its "Deactivate" child); the tap highlights `big`, the big circle of
// the state shown.
void pointTapAt(vh::GameObject& circle, vh::GameObject* big);

// Sets up a ladder's gallery circles: each circle's tap runs onTap(index), bound
// once however often the ladder is set up (`wired` remembers), each shows the
// ladder's icon, and with `recolour` each is painted in those colours.
void prepare(const std::vector<vh::ObjectRef>& circles, std::vector<bool>& wired, const vh::SpriteRef& icon,
             const Colors* recolour, const std::function<void(int)>& onTap);

}  // namespace MilestoneCircles
