/*
 * Changes UI parts through plain object references. Each call looks up the component on the object
 * and does nothing when the reference is empty or the component is missing, so callers need no
 * checks of their own.
 */
#include "economy/UiTouch.h"

#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace UiTouch {

namespace {
template <class T>
T* part(const vh::ObjectRef& ref) {
  return ref ? ref->getComponent<T>() : nullptr;
}
}  // namespace

void setText(const vh::ObjectRef& label, const std::string& text) {
  // Equal text is not set again, so calling this at every frame costs a comparison and no label
  // update.
  if (auto* t = part<vh::UiText>(label); t && t->text != text) t->setText(text);
}

void setFill(const vh::ObjectRef& image, float amount) {
  if (auto* i = part<vh::UiImage>(image)) i->setFillAmount(amount);
}

void setColor(const vh::ObjectRef& image, vh::Color color) {
  if (auto* i = part<vh::UiImage>(image)) i->color = color;
}

void setSprite(const vh::ObjectRef& image, const vh::SpriteRef& sprite) {
  if (auto* i = part<vh::UiImage>(image)) i->sprite = sprite;
}

void setButtonOn(const vh::ObjectRef& button, bool on) {
  if (auto* b = part<vh::UiButton>(button); b && b->enabled() != on) b->setEnabled(on);
}

void setInteractable(const vh::ObjectRef& button, bool on) {
  // Changes the flag only; the component stays enabled, unlike with setButtonOn.
  if (auto* b = part<vh::UiButton>(button)) b->interactable = on;
}

void setShown(const vh::ObjectRef& object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

// An empty reference gives a default Vec3, which a caller cannot tell from a real position of that
// value.
vh::Vec3 positionOf(const vh::ObjectRef& object) { return object ? object->worldPosition() : vh::Vec3{}; }

// Adds a listener at each call, so wire a button once and not at every refresh.
void onClick(const vh::ObjectRef& button, std::function<void()> onTap) {
  if (auto* b = part<vh::UiButton>(button)) b->addListener(std::move(onTap));
}

void setTextInChildren(vh::GameObject* object, const std::string& text) {
  if (!object) return;
  // Only the label found first is written; further ones below the object keep their text.
  if (auto* t = object->getComponentInChildren<vh::UiText>(true); t && t->text != text) t->setText(text);
}

}  // namespace UiTouch
