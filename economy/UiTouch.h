// The few things the economy does to its UI, in one place: write a label, fill
// a bar, colour an image, put a sprite, switch a button, show or hide an object.
// Every call takes a scene reference that may be empty; then it does nothing.
// The references are typed, so the UI components are found once, when the scene is
// read, and not at every frame.
#pragma once

#include <string>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/types.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace UiTouch {

inline void setText(const vh::Ref<vh::UiText>& label, const std::string& text) {
  if (label && label->text != text) label->setText(text);
}

inline void setFill(const vh::Ref<vh::UiImage>& image, float amount) {
  if (image) image->setFillAmount(amount);
}

inline void setColor(vh::UiImage* image, vh::Color color) {
  if (image) image->color = color;
}
inline void setColor(const vh::Ref<vh::UiImage>& image, vh::Color color) { setColor(image.get(), color); }
// A button's own image (the one it tints).
inline void setColor(const vh::Ref<vh::UiButton>& button, vh::Color color) {
  if (button) setColor(button->targetImage(), color);
}

inline void setSprite(vh::UiImage* image, const vh::SpriteRef& sprite) {
  if (image) image->sprite = sprite;
}

// The button component on or off (an off button ignores taps).
inline void setButtonOn(const vh::Ref<vh::UiButton>& button, bool on) {
  if (button && button->enabled() != on) button->setEnabled(on);
}

// Taps can reach the button, and it looks interactable.
inline void setInteractable(const vh::Ref<vh::UiButton>& button, bool on) {
  if (button) button->interactable = on;
}

inline void setShown(vh::GameObject* object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}
inline void setShown(const vh::ObjectRef& object, bool shown) { setShown(object.get(), shown); }
template <class T>
void setShown(const vh::Ref<T>& ref, bool shown) {
  if (ref) setShown(&ref->gameObject(), shown);
}

template <class T>
vh::Vec3 positionOf(const vh::Ref<T>& ref) {
  return ref ? ref->gameObject().worldPosition() : vh::Vec3{};
}

// The image of a child of the referenced object ("Icon_Anim", "Gray").
template <class T>
vh::UiImage* childImage(const vh::Ref<T>& ref, std::string_view child) {
  if (!ref) return nullptr;
  vh::GameObject* o = ref->gameObject().findChild(child);
  return o ? o->getComponent<vh::UiImage>() : nullptr;
}

// The first text label among the object and its children (the badge).
inline vh::UiText* firstLabel(vh::GameObject* object) {
  return object ? object->getComponentInChildren<vh::UiText>(true) : nullptr;
}

// The same for a plain object reference: the part is looked up on the object at
// each call (the screens and panels of the main world are referenced this way).
template <class T>
T* partOf(const vh::ObjectRef& ref) {
  return ref ? ref->getComponent<T>() : nullptr;
}
inline void setText(const vh::ObjectRef& label, const std::string& text) {
  if (auto* t = partOf<vh::UiText>(label); t && t->text != text) t->setText(text);
}
inline void setFill(const vh::ObjectRef& image, float amount) {
  if (auto* i = partOf<vh::UiImage>(image)) i->setFillAmount(amount);
}
inline void setColor(const vh::ObjectRef& image, vh::Color color) { setColor(partOf<vh::UiImage>(image), color); }
inline void setSprite(const vh::ObjectRef& image, const vh::SpriteRef& sprite) {
  setSprite(partOf<vh::UiImage>(image), sprite);
}
inline void setButtonOn(const vh::ObjectRef& button, bool on) {
  if (auto* b = partOf<vh::UiButton>(button); b && b->enabled() != on) b->setEnabled(on);
}
inline void setInteractable(const vh::ObjectRef& button, bool on) {
  if (auto* b = partOf<vh::UiButton>(button)) b->interactable = on;
}
inline vh::Vec3 positionOf(const vh::ObjectRef& object) { return object ? object->worldPosition() : vh::Vec3{}; }
// Runs `onTap` at each tap of the button.
inline void onClick(const vh::ObjectRef& button, std::function<void()> onTap) {
  if (auto* b = partOf<vh::UiButton>(button)) b->addListener(std::move(onTap));
}

}  // namespace UiTouch
