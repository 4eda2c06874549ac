/*
 * Wraps the lookups of UI components on scene objects so that callers can pass the result of a
 * failed search straight on. The writers return quietly when the object or its component is
 * missing, while setAlpha and buttonOf add the component they need. prepareCircles builds on these
 * helpers and may run repeatedly with the same `wired` list.
 */
#include "upgrades/UiHelpers.h"

#include "platform/ui_button.h"
#include "platform/ui_group.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace UiHelpers {

void setText(vh::GameObject* label, const std::string& text) {
  if (!label) return;
  if (auto* t = label->getComponent<vh::UiText>()) t->setText(text);
}

vh::UiText* labelIn(vh::GameObject* object) {
  return object ? object->getComponentInChildren<vh::UiText>(true) : nullptr;
}

void setLabelIn(vh::GameObject* object, const std::string& text) {
  if (auto* t = labelIn(object)) t->setText(text);
}

std::string textOf(vh::GameObject* label) {
  if (!label) return "";
  auto* t = label->getComponent<vh::UiText>();
  return t ? t->text : "";
}

void setShown(vh::GameObject* object, bool shown) {
  // setActive is called only on a real change, so a screen that redraws often does not activate
  // the same object again.
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

void setColor(vh::GameObject* image, vh::Color color) {
  if (!image) return;
  if (auto* i = image->getComponent<vh::UiImage>()) i->color = color;
}

void setSprite(vh::GameObject* image, const vh::SpriteRef& sprite) {
  if (!image) return;
  if (auto* i = image->getComponent<vh::UiImage>()) i->sprite = sprite;
}

void setImageEnabled(vh::GameObject* image, bool on) {
  if (!image) return;
  if (auto* i = image->getComponent<vh::UiImage>()) i->setEnabled(on);
}

void setAlpha(vh::GameObject* object, float alpha) {
  if (!object) return;
  auto* g = object->getComponent<vh::UiGroup>();
  if (!g) g = object->addComponent<vh::UiGroup>();
  g->alpha = alpha;
}

// A missing object or group reads as fully opaque, and unlike setAlpha this adds no group.
float alphaOf(vh::GameObject* object) {
  if (!object) return 1;
  auto* g = object->getComponent<vh::UiGroup>();
  return g ? g->alpha : 1;
}

vh::UiButton& buttonOf(vh::GameObject& object) {
  if (auto* b = object.getComponent<vh::UiButton>()) return *b;
  return *object.addComponent<vh::UiButton>();
}

// The bounds check lets calls be nested: childAt(childAt(x, 0), 0) gives null when either level is
// missing.
vh::GameObject* childAt(vh::GameObject* object, std::size_t index) {
  return object && index < object->childCount() ? object->child(index) : nullptr;
}

void prepareCircles(const std::vector<vh::ObjectRef>& circles, std::vector<bool>& wired, const vh::SpriteRef& icon,
                    const CircleColors* recolour, const std::function<void(int)>& onTap) {
  // Existing flags survive the resize and new circles start as unwired.
  wired.resize(circles.size(), false);
  for (std::size_t i = 0; i < circles.size(); ++i) {
    vh::GameObject* c = circles[i].get();
    if (!c) continue;
    if (!wired[i]) {
      // The index and the callback are captured by value, since the listener is run long after
      // this loop and its arguments are gone.
      buttonOf(*c).addListener([onTap, i] { onTap(static_cast<int>(i)); });
      wired[i] = true;
    }
    setSprite(c->findChild("SmallCircle/Icon"), icon);
    if (!recolour) continue;
    vh::GameObject* reached = childAt(c, 0);
    vh::GameObject* ahead = childAt(c, 1);
    vh::GameObject* small = childAt(c, 2);
    // Only the image on the reached state's own object is switched off; its children are coloured
    // below and keep their images.
    setImageEnabled(reached, false);
    setColor(childAt(reached, 0), recolour->activeCircle);
    setColor(childAt(childAt(reached, 0), 0), recolour->activeCircleBoarder);
    setColor(childAt(reached, 1), recolour->active);
    setColor(childAt(ahead, 0), recolour->bigCircle);
    setColor(childAt(childAt(ahead, 0), 0), recolour->bigCircleBoarder);
    setColor(childAt(ahead, 1), recolour->checked);
    setColor(small, recolour->smallCircle);
    setColor(childAt(small, 1), recolour->smallCircleBoarder);
  }
}

}  // namespace UiHelpers
