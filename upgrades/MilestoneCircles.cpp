/*
 * Sets up gallery circles by their fixed child order: child 0 is the reached state, child 1 the
 * state ahead, child 2 the small circle. prepare may run again for the same circles, because the
 * caller keeps the `wired` flags between runs; pointTapAt only changes what an existing or newly
 * added button highlights.
 */
#include "upgrades/MilestoneCircles.h"

#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_write.h"

namespace MilestoneCircles {

vh::UiButton& buttonOf(vh::GameObject& circle) {
  if (auto* b = circle.getComponent<vh::UiButton>()) return *b;
  return *circle.addComponent<vh::UiButton>();
}

void pointTapAt(vh::GameObject& circle, vh::GameObject* big) {
  vh::UiButton& button = buttonOf(circle);
  button.target.path.clear();
  button.target.ptr = big ? big->getComponent<vh::UiImage>() : nullptr;
}

void prepare(const std::vector<vh::ObjectRef>& circles, std::vector<bool>& wired, const vh::SpriteRef& icon,
             const Colors* recolour, const std::function<void(int)>& onTap) {
  using vh::ui::childAt;
  namespace ui = vh::ui;
  // Growing the list keeps the earlier flags, so circles added later start unwired and the old
  // ones are not bound twice.
  wired.resize(circles.size(), false);
  for (std::size_t i = 0; i < circles.size(); ++i) {
    vh::GameObject* c = circles[i].get();
    if (!c) continue;
    if (!wired[i]) {
      // The listener outlives this call, so it holds its own copies of onTap and the index.
      buttonOf(*c).addListener([onTap, i] { onTap(static_cast<int>(i)); });
      wired[i] = true;
    }
    ui::setSprite(c->findChild("SmallCircle/Icon"), icon);
    if (!recolour) continue;
    vh::GameObject* reached = childAt(c, 0);
    vh::GameObject* ahead = childAt(c, 1);
    vh::GameObject* small = childAt(c, 2);
    ui::setImageEnabled(reached, false);
    ui::setColor(childAt(reached, 0), recolour->activeCircle);
    ui::setColor(childAt(childAt(reached, 0), 0), recolour->activeCircleBoarder);
    ui::setColor(childAt(reached, 1), recolour->active);
    ui::setColor(childAt(ahead, 0), recolour->bigCircle);
    ui::setColor(childAt(childAt(ahead, 0), 0), recolour->bigCircleBoarder);
    ui::setColor(childAt(ahead, 1), recolour->checked);
    ui::setColor(small, recolour->smallCircle);
    ui::setColor(childAt(small, 1), recolour->smallCircleBoarder);
  }
}

}  // namespace MilestoneCircles
