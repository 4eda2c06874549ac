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

float alphaOf(vh::GameObject* object) {
  if (!object) return 1;
  auto* g = object->getComponent<vh::UiGroup>();
  return g ? g->alpha : 1;
}

vh::UiButton& buttonOf(vh::GameObject& object) {
  if (auto* b = object.getComponent<vh::UiButton>()) return *b;
  return *object.addComponent<vh::UiButton>();
}

vh::GameObject* childAt(vh::GameObject* object, std::size_t index) {
  return object && index < object->childCount() ? object->child(index) : nullptr;
}

}  // namespace UiHelpers
